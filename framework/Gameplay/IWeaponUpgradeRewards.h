#pragma once

namespace Engine {
class Template;
}
namespace KorVane::Combat::Weapons {
class WeaponAttributes;
}

namespace KorVane::Gameplay {

// The player's weapons as a level reward sees them: a list of which some entries can still
// take an upgrade point. The weapons module registers one with LevelRewardView.
class IWeaponUpgradeRewards {
public:
    virtual ~IWeaponUpgradeRewards() = default;
    virtual int WeaponCount() const = 0;
    virtual bool CanRewardWeaponUpgrade(int index) const = 0;
    // The weapon's template and its upgrades (assets that live as long as the application);
    // null for an index the lists do not hold.
    virtual const Engine::Template* WeaponTemplate(int index) const = 0;
    virtual Combat::Weapons::WeaponAttributes* Attributes(int index) const = 0;
    // Raises the weapon's maximum upgrade points by one (saved with the weapons).
    virtual void GrantUpgradePoint(int index) = 0;
};

}  // namespace KorVane::Gameplay
