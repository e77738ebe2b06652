/*
 * Forwards an allied vehicle's weapon hits to the director from creation until death or
 * destruction; gameplay updates look for a target only while it is alarmed and has rounds loaded.
 */
#include "game/Gameplay/NPCs/PlayerVehicleNPC.h"

#include "game/Gameplay/Level/GameplayManager.h"

namespace Brakmor {

BRAKMOR_REFLECT(PlayerVehicleNPC) {}

void PlayerVehicleNPC::OnCreate() {
    VehicleNPC::OnCreate();
    // An unarmed vehicle has nothing to relay.
    relay_.Bind(Weapon.Get(), GameplayManager::Instance());
}

void PlayerVehicleNPC::OnDestroy() {
    relay_.Reset();
    VehicleNPC::OnDestroy();
}

void PlayerVehicleNPC::Die() {
    VehicleNPC::Die();
    relay_.Reset();
}

void PlayerVehicleNPC::GameplayUpdate() {
    if (Alarmed() && ArmedAndLoaded()) FindBestTarget();
}

}  // namespace Brakmor
