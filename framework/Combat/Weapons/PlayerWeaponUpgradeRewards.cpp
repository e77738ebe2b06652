/*
 * Answers by weapon index straight from the player's weapons manager, keeping no copy, so the
 * manager must outlive this object. A weapon without attributes cannot be rewarded, and granting
 * it a point does nothing.
 */
#include "framework/Combat/Weapons/PlayerWeaponUpgradeRewards.h"

#include "framework/Combat/Weapons/PlayerWeaponsManager.h"

namespace KorVane::Combat::Weapons {

int PlayerWeaponUpgradeRewards::WeaponCount() const {
    return static_cast<int>(weapons_.PlayerWeaponAttributes.size());
}

bool PlayerWeaponUpgradeRewards::CanRewardWeaponUpgrade(int index) const {
    const WeaponAttributes* attributes = weapons_.GetAttributes(index);
    return attributes && attributes->CanRewardWeaponUpgrade();
}

const Engine::Template* PlayerWeaponUpgradeRewards::WeaponTemplate(int index) const {
    return index >= 0 && index < weapons_.WeaponsCount()
               ? weapons_.PlayerWeaponTemplates[static_cast<size_t>(index)].target
               : nullptr;
}

WeaponAttributes* PlayerWeaponUpgradeRewards::Attributes(int index) const { return weapons_.GetAttributes(index); }

void PlayerWeaponUpgradeRewards::GrantUpgradePoint(int index) {
    // The manager is held as const, but its attributes come back through a non-const pointer, so
    // the point can be added here.
    if (WeaponAttributes* attributes = weapons_.GetAttributes(index)) ++attributes->MaxUpgradePoints;
}

}  // namespace KorVane::Combat::Weapons
