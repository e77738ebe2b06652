#pragma once

namespace KorVane::Gameplay {

// The player's weapons as a level reward sees them: a list of which some entries can still
// take an upgrade point. The weapons module registers one with LevelRewardView.
class IWeaponUpgradeRewards {
public:
    virtual ~IWeaponUpgradeRewards() = default;
    virtual int WeaponCount() const = 0;
    virtual bool CanRewardWeaponUpgrade(int index) const = 0;
    // Raises the weapon's maximum upgrade points by one (saved with the weapons).
    virtual void GrantUpgradePoint(int index) = 0;
};

}  // namespace KorVane::Gameplay
