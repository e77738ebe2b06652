#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {
class SceneNode;
}

namespace Brakmor {

namespace LevelGeneration {
class Cell;
}

// Watches a civilian building's breakable pieces; when its cell is cleared with at most a fifth
// of them still in place, the building counts as destroyed.
class CivilianStructure : public Engine::Component {
    BRAKMOR_REFLECTED(CivilianStructure, Engine::Component)

public:
    static constexpr int MAX_CHILDREN_HIERARCHY_LEVEL = 3;
    static constexpr float STRUCTURE_COUNTS_AS_DESTROYED_PERCENT = 0.2f;

    // Raised once per building counted as destroyed; the player's statistics count it as a
    // civilian structure kill.
    static Engine::Event<> OnCountedAsDestroyed;

    int TotalFragmentsCountAtBeginning() const { return totalFragmentsCountAtBeginning_; }

    virtual void CellCompleted();
    // Active pieces carrying fragment properties, up to `maxHierarchyLevel` levels below `parent`.
    virtual int CountChildObjects(const Engine::SceneNode& parent, int maxHierarchyLevel) const;
    static bool CountsAsDestroyed(int fragmentsAtBeginning, int fragmentsLeft);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    int totalFragmentsCountAtBeginning_ = 0;
    Engine::Ref<LevelGeneration::Cell> cell_;
    unsigned completedId_ = 0;
};

}  // namespace Brakmor
