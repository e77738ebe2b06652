/*
 * Repeats the shared enemy target choice in gameplay updates while the vehicle is alarmed, armed
 * and loaded, using the weapon's unscaled reach.
 */
#include "game/Gameplay/NPCs/EnemyVehicleNPC.h"

#include "game/Gameplay/NPCs/EnemyTargetChoice.h"

namespace Brakmor {

BRAKMOR_REFLECT(EnemyVehicleNPC) {}

void EnemyVehicleNPC::FindBestTarget() { EnemyTargetChoice::Choose(*this, 1.0f); }

void EnemyVehicleNPC::GameplayUpdate() {
    if (Alarmed() && ArmedAndLoaded()) FindBestTarget();
}

}  // namespace Brakmor
