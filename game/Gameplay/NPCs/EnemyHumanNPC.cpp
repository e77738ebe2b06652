/*
 * Adapts the human to the enemy side: shared target choice, escape to cover, and strolls that keep
 * away from allies. Each alive update runs the base step first, then aims and may switch to a
 * nearer enemy.
 */
#include "game/Gameplay/NPCs/EnemyHumanNPC.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/Gameplay/Level/Waypoint.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/NPCs/EnemyTargetChoice.h"

namespace Brakmor {

BRAKMOR_REFLECT(EnemyHumanNPC) {}

void EnemyHumanNPC::UpdateWhenAlive() {
    HumanNPC::UpdateWhenAlive();
    AimAndSwitchToNearerEnemy(PROBABILITY_OF_NEARER_ENEMY_SWITCH);
}

void EnemyHumanNPC::GameplayUpdate() {
    if (npcState_ != NPCState::Relaxed) {
        HumanNPC::GameplayUpdate();
        return;
    }
    if (Engine::Random::Value() <= PROBABILITY_OF_WALKING_AROUND) StartWalkingAround();
}

void EnemyHumanNPC::HandleEscapeBehaviour() { EscapeToCover(); }

// The factor applies to a squared distance, so the reach itself grows by about 15 percent: 30
// becomes roughly 34.6.
void EnemyHumanNPC::FindBestTarget() { EnemyTargetChoice::Choose(*this, ALLY_TARGET_RANGE_FACTOR); }

void EnemyHumanNPC::StartWalkingAround() {
    LevelGeneration::Cell* cell = GetCell();
    // Without a cell or a matching free hideout the soldier stays put until a later roll.
    Waypoint* w = cell ? cell->GetRandomFreeWaypointOfTypeMinDistanceToEnemyTeam(
                             WaypointType::Hideout, RelationshipState::Ally, MIN_IDLE_DISTANCE_TO_ALLIES)
                       : nullptr;
    if (w) MoveToWaypoint(*w);
}

}  // namespace Brakmor
