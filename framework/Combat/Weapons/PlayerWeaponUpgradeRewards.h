#pragma once
#include "framework/Gameplay/IWeaponUpgradeRewards.h"

namespace KorVane::Combat::Weapons {

class PlayerWeaponsManager;

// The level reward's view of the player's weapons: a point granted here lands in the weapon's
// upgrade asset and so in "playerWeapons.dat".
class PlayerWeaponUpgradeRewards final : public Gameplay::IWeaponUpgradeRewards {
public:
    explicit PlayerWeaponUpgradeRewards(const PlayerWeaponsManager& weapons) : weapons_(weapons) {}

    int WeaponCount() const override;
    bool CanRewardWeaponUpgrade(int index) const override;
    const Engine::Template* WeaponTemplate(int index) const override;
    WeaponAttributes* Attributes(int index) const override;
    void GrantUpgradePoint(int index) override;

private:
    const PlayerWeaponsManager& weapons_;
};

}  // namespace KorVane::Combat::Weapons
