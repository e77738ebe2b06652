#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Brakmor::LevelGeneration {

// Draws scene objects from a list without repetition: the first call fills one shared
// scratch list, each call removes and returns a random entry, none once it is empty.
class RandomItemDraw {
public:
    static Engine::SceneObject* GetFirstRandomItem(const std::vector<Engine::Ref<Engine::SceneObject>>& items);
    static Engine::SceneObject* GetNextRandomItem();

private:
    static std::vector<Engine::Ref<Engine::SceneObject>>& TempObjectsList();
};

}  // namespace Brakmor::LevelGeneration
