/*
 * Points a structure's gun at its target in every alive update while alarmed, and reconsiders the
 * target in gameplay updates. Both steps need a weapon with rounds in the magazine and are skipped
 * without one.
 */
#include "game/Gameplay/NPCs/EnemyStructureNPC.h"

#include "game/Gameplay/NPCs/EnemyTargetChoice.h"

namespace Brakmor {

BRAKMOR_REFLECT(EnemyStructureNPC) {}

namespace {
bool ArmedAndLoaded(const NPC& npc) {
    const KorVane::Combat::Weapons::Weapon* weapon = npc.Weapon.Get();
    return weapon && !weapon->IsMagEmpty();
}
}  // namespace

void EnemyStructureNPC::FindBestTarget() { EnemyTargetChoice::Choose(*this, 1.0f); }

void EnemyStructureNPC::UpdateWhenAlive() {
    StructureNPC::UpdateWhenAlive();
    if (Alarmed() && ArmedAndLoaded(*this)) Weapon->LookAt(TargetPosition());
}

void EnemyStructureNPC::GameplayUpdate() {
    if (npcState_ == NPCState::Alarmed && ArmedAndLoaded(*this)) FindBestTarget();
}

}  // namespace Brakmor
