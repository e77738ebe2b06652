#pragma once
#include "game/Gameplay/NPCs/VehicleNPC.h"
#include "game/Gameplay/NPCs/WeaponHitRelay.h"

namespace Brakmor {

// An allied vehicle: fights the enemies of its cell; its hits alarm them like the player's.
class PlayerVehicleNPC : public VehicleNPC {
    BRAKMOR_REFLECTED(PlayerVehicleNPC, VehicleNPC)

public:
    bool RelaysHits() const { return relay_.Bound(); }

    void GameplayUpdate() override;
    void Die() override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    WeaponHitRelay relay_;
};

}  // namespace Brakmor
