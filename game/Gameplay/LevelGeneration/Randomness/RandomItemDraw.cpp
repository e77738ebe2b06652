/*
 * Draws objects from a list without repetition. GetFirstRandomItem copies the caller's list into
 * one static list, and GetNextRandomItem takes from it until it is empty, so a new first draw
 * replaces whatever an earlier sequence had left.
 */
#include "game/Gameplay/LevelGeneration/Randomness/RandomItemDraw.h"

#include "engine/core/Random.h"

namespace Brakmor::LevelGeneration {

std::vector<Engine::Ref<Engine::SceneObject>>& RandomItemDraw::TempObjectsList() {
    static std::vector<Engine::Ref<Engine::SceneObject>> list;
    return list;
}

Engine::SceneObject* RandomItemDraw::GetFirstRandomItem(const std::vector<Engine::Ref<Engine::SceneObject>>& items) {
    if (items.empty()) return nullptr;
    TempObjectsList() = items;
    return GetNextRandomItem();
}

Engine::SceneObject* RandomItemDraw::GetNextRandomItem() {
    auto& list = TempObjectsList();
    if (list.empty()) return nullptr;
    const int index = Engine::Random::Range(0, static_cast<int>(list.size()));
    Engine::SceneObject* item = list[static_cast<size_t>(index)].Get();
    // Erased even when the reference is empty, so null can mean a lost object as well as an
    // exhausted list.
    list.erase(list.begin() + index);
    return item;
}

}  // namespace Brakmor::LevelGeneration
