/*
 * The finished countdown searches the cell once and keeps the result as a queue sorted nearest
 * last. Updates then widen a radius and take at most one NPC off the back when the radius covers
 * it. The distances are those measured at the search, so an NPC that moves afterwards is still
 * reached by its old distance.
 */
#include "game/Gameplay/Props/EnemyRadarAlarmAction.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/NPCs/NPC.h"

namespace Brakmor {

BRAKMOR_REFLECT(EnemyRadarAlarmAction) {
    type.Field("AlarmDistance", &EnemyRadarAlarmAction::AlarmDistance);
    type.Field("AlarmVelocity", &EnemyRadarAlarmAction::AlarmVelocity);
}

void EnemyRadarAlarmAction::OnAlarmingCountdownCompleted() {
    DisplayEffect();
    PlaySound();
    NPC* structure = Structure();
    LevelGeneration::Cell* cell = structure ? structure->GetCell() : nullptr;
    if (!cell) return;
    // The wave starts from the first effect position, or from this object's own node when there is
    // none.
    const Engine::SceneObject* first = EffectPositions.empty() ? nullptr : EffectPositions.front().Get();
    const Engine::Vector3 centre = first ? first->Node().Position() : Node().Position();
    npcs_.reserve(32);
    cell->GetNPCsWithinRangeXZ(centre, AlarmDistance, NPC::RelationshipState::Enemy, npcs_, structure);
    // Lowest score (farthest) first, so the nearest is at the back.
    std::stable_sort(npcs_.begin(), npcs_.end());
    pending_.clear();
    for (const auto& found : npcs_) pending_.push_back({Engine::Ref<NPC>(found.npc), found.distance});
    npcs_.clear();
}

void EnemyRadarAlarmAction::OnUpdate() {
    if (pending_.empty()) return;
    radioSignalRange_ += Engine::Time::DeltaTime() * AlarmVelocity;
    // At 10 metres per second an NPC 5 metres away is reached after half a second.
    if (radioSignalRange_ < pending_.back().distance) return;
    NPC* reached = pending_.back().npc.Get();
    pending_.pop_back();
    if (reached && reached->IsAlive()) {
        reached->AttackPlayer();
        reached->ShowAlarmedIcon();
    }
}

}  // namespace Brakmor
