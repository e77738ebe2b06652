#pragma once
#include "game/Gameplay/NPCs/VehicleNPC.h"

namespace Brakmor {

// An enemy vehicle: aims at an allied soldier within its weapon's reach, else at the player.
class EnemyVehicleNPC : public VehicleNPC {
    BRAKMOR_REFLECTED(EnemyVehicleNPC, VehicleNPC)

public:
    void FindBestTarget() override;
    void GameplayUpdate() override;
};

}  // namespace Brakmor
