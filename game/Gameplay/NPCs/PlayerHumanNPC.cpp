/*
 * Drives the humans that fight in the player's squad. OnStart turns them towards the enemies of
 * their cell, and each living frame aims and may switch to a nearer enemy. AttackEnemy opens the
 * fight, GameplayUpdate renews the attack behaviour, and PrepareAttackToNextCell sends them on to
 * the passage between two cells. The relay bound in OnCreate is reset at death and at destruction,
 * and death also takes the human off the squad's list.
 */
#include "game/Gameplay/NPCs/PlayerHumanNPC.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/NPCs/PlayerSquad.h"

namespace Brakmor {

BRAKMOR_REFLECT(PlayerHumanNPC) {
    type.Field("playerSquad", &PlayerHumanNPC::playerSquad);
    // AttackEnemy schedules the method by this name.
    type.Method("HandleAttackBehaviour", &PlayerHumanNPC::HandleAttackBehaviour);
}

void PlayerHumanNPC::OnCreate() {
    HumanNPC::OnCreate();
    // Unarmed allies have nothing to relay.
    relay_.Bind(Weapon.Get(), GameplayManager::Instance());
}

void PlayerHumanNPC::OnStart() {
    HumanNPC::OnStart();
    if (const LevelGeneration::Cell* cell = GetCell()) SetAgentRotationImmediately(FacingPointXZ(*cell));
}

void PlayerHumanNPC::OnDestroy() {
    relay_.Reset();
    HumanNPC::OnDestroy();
}

Engine::Vector2 PlayerHumanNPC::FacingPointXZ(const LevelGeneration::Cell& cell) {
    Engine::Vector2 sum;
    int count = 0;
    for (const auto& r : cell.NPCs()) {
        const NPC* npc = r.Get();
        if (!npc || npc->NPCTeam != RelationshipState::Enemy) continue;
        const Engine::Vector3 p = npc->Node().Position();
        // The y of the Vector2 holds the world z. Enemies at x 2, z 10 and x 4, z 20 give the
        // point (3, 15).
        sum = sum + Engine::Vector2{p.x, p.z};
        ++count;
    }
    if (count > 0) return sum / static_cast<float>(count);
    // The cell's box is kept before its own move and yaw.
    const Engine::Vector3 c = cell.Node().TransformPoint(cell.GetBounds().center);
    return {c.x, c.z};
}

void PlayerHumanNPC::SetAgentRotationImmediately(Engine::Vector2 worldPosXZ) {
    const Engine::Vector3 p = Node().Position();
    const Engine::Vector3 d{worldPosXZ.x - p.x, 0, worldPosXZ.y - p.z};
    // A zero direction has no rotation, so an NPC standing on the point keeps its own. The height
    // is left out of d to keep the body upright.
    if (d.SqrMagnitude() < 0.000001f) return;
    Node().SetRotation(Engine::Quaternion::LookRotation(d));
}

void PlayerHumanNPC::UpdateWhenAlive() {
    HumanNPC::UpdateWhenAlive();
    AimAndSwitchToNearerEnemy(PROBABILITY_OF_NEARER_ENEMY_SWITCH);
}

void PlayerHumanNPC::GameplayUpdate() {
    // Tests for exactly Alarmed; Alarmed() would also let in higher states such as TakingCover and
    // interrupt them.
    if (npcState_ == NPCState::Alarmed) HandleAttackBehaviour();
}

void PlayerHumanNPC::HandleEscapeBehaviour() { EscapeToCover(); }

void PlayerHumanNPC::Die() {
    HumanNPC::Die();
    relay_.Reset();
    if (PlayerSquad* squad = playerSquad.Get()) squad->UnregisterNPC(*this);
}

void PlayerHumanNPC::AttackEnemy(float maxRandomWaitTime) {
    if (Alarmed()) return;
    // The random wait keeps a squad from setting off in the same frame.
    if (maxRandomWaitTime > 0)
        Schedule("HandleAttackBehaviour", Engine::Random::Range(0.0f, maxRandomWaitTime));
    else
        HandleAttackBehaviour();
}

void PlayerHumanNPC::PrepareAttackToNextCell(LevelGeneration::Cell* oldCell, LevelGeneration::Cell* newCell) {
    if (!oldCell || !newCell) return;
    const Engine::Bounds a = oldCell->GetBounds();
    const Engine::Bounds b = newCell->GetBounds();
    // In z this is the gap between the facing sides, not between the centres: a side at 50 and the
    // next at 60 give 10, and the middle below lies at 55. It takes the new cell to lie towards
    // higher z.
    Engine::Vector3 direction{b.center.x - a.center.x, b.center.y - a.center.y, b.Min().z - a.Max().z};
    const float length = direction.Magnitude();
    direction = length > 0.00001f ? direction / length : Engine::Vector3{};
    const Engine::Vector3 middle{(a.center.x + b.center.x) * 0.5f, (a.center.y + b.center.y) * 0.5f,
                                 (a.Max().z + b.Min().z) * 0.5f};
    // Spreads the squad across the line of advance.
    const Engine::Vector3 sideways{direction.z, 0, -direction.x};
    MoveToPosition(
        middle + sideways * Engine::Random::Range(-MAX_SIDEWAYS_SPREAD_TO_NEXT_CELL, MAX_SIDEWAYS_SPREAD_TO_NEXT_CELL));
}

}  // namespace Brakmor
