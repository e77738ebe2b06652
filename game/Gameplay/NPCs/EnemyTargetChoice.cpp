/*
 * Settles a target in three steps, stopping at the first that applies: the present target, a
 * candidate in reach, the player.
 */
#include "game/Gameplay/NPCs/EnemyTargetChoice.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/NPCs/NPC.h"
#include "game/Gameplay/Player/Player.h"

namespace Brakmor {

void EnemyTargetChoice::Choose(NPC& npc, float rangeFactor) {
    // The roll is made only when there is a target to keep.
    if (npc.Target() && !(Engine::Random::Value() < NPC::PROBABILITY_OF_TARGET_SWITCH)) return;
    NPC* candidate = npc.GetBestEnemy();
    const KorVane::Combat::Weapons::Weapon* weapon = npc.Weapon.Get();
    // Both sides of the comparison are squared distances. Without a weapon the reach is 0, which
    // in practice leaves the player.
    const float reach = weapon ? rangeFactor * weapon->SqrAttackDistance() : 0.0f;
    if (candidate && (candidate->Node().Position() - npc.Node().Position()).SqrMagnitude() <= reach) {
        npc.SetAsTarget(candidate);
        return;
    }
    GameplayManager* director = GameplayManager::Instance();
    npc.SetAsTarget(director ? director->GetPlayer() : nullptr);
}

}  // namespace Brakmor
