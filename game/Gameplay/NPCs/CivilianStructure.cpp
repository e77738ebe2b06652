/*
 * Measures how much of a building is left when its cell is completed. OnCreate subscribes to the
 * director's current cell, OnStart counts the active fragment pieces as a baseline, and
 * CellCompleted counts again and raises the static event if few enough remain. Without a director
 * or a current cell at creation nothing is subscribed.
 */
#include "game/Gameplay/NPCs/CivilianStructure.h"

#include "engine/core/SceneObject.h"
#include "framework/Combat/Fragments/IFragmentProps.h"
#include "game/Gameplay/Level/ILevelDirector.h"
#include "game/Gameplay/LevelGeneration/Cell.h"

namespace Brakmor {

Engine::Event<> CivilianStructure::OnCountedAsDestroyed;

BRAKMOR_REFLECT(CivilianStructure) {}

void CivilianStructure::OnCreate() {
    const ILevelDirector* director = ILevelDirector::Current();
    LevelGeneration::Cell* cell = director ? director->CurrentCell() : nullptr;
    if (!cell) return;
    cell_ = cell;
    completedId_ = cell->OnCellCompleted.Subscribe([this] { CellCompleted(); });
}

void CivilianStructure::OnDestroy() {
    if (LevelGeneration::Cell* cell = cell_.Get()) cell->OnCellCompleted.Unsubscribe(completedId_);
    cell_.Reset();
}

void CivilianStructure::OnStart() {
    totalFragmentsCountAtBeginning_ = CountChildObjects(Node(), MAX_CHILDREN_HIERARCHY_LEVEL);
}

int CivilianStructure::CountChildObjects(const Engine::SceneNode& parent, int maxHierarchyLevel) const {
    if (maxHierarchyLevel <= 0) return 0;
    int count = 0;
    for (int i = 0; i < parent.ChildCount(); ++i) {
        const Engine::SceneNode* child = parent.Child(i);
        // An inactive child is skipped together with everything below it.
        if (!child || !child->Owner().ActiveSelf()) continue;
        if (child->Owner().GetComponent<KorVane::Combat::Fragments::IFragmentProps>()) ++count;
        // Each level down uses up one of the limit: a limit of 3 reaches children, grandchildren
        // and great-grandchildren.
        count += CountChildObjects(*child, maxHierarchyLevel - 1);
    }
    return count;
}

bool CivilianStructure::CountsAsDestroyed(int fragmentsAtBeginning, int fragmentsLeft) {
    // The first test prevents a division by zero, so a building without pieces does not count. Of
    // 10 pieces, 2 left gives 0.2 and counts, 3 left does not.
    return fragmentsAtBeginning > 0 && static_cast<float>(fragmentsLeft) / static_cast<float>(fragmentsAtBeginning) <=
                                           STRUCTURE_COUNTS_AS_DESTROYED_PERCENT;
}

void CivilianStructure::CellCompleted() {
    if (!ILevelDirector::Current()) return;
    if (CountsAsDestroyed(totalFragmentsCountAtBeginning_, CountChildObjects(Node(), MAX_CHILDREN_HIERARCHY_LEVEL)))
        OnCountedAsDestroyed.Invoke();
}

}  // namespace Brakmor
