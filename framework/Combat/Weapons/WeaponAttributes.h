#pragma once
#include <cstdint>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/core/TypeBuilder.h"
#include "framework/Combat/Weapons/WeaponAttributeModifier.h"

namespace KorVane::Combat::Weapons {

class Weapon;

// The upgrades of one player weapon. The asset object holds the player's state (points and
// steps) while the application runs; PlayerWeaponsManager stores it.
class WeaponAttributes : public Engine::DataAsset, public Helpers::DataPersistence::IDataPersistence {
    BRAKMOR_REFLECTED(WeaponAttributes, Engine::DataAsset)

public:
    static constexpr int MAX_NUMBER_OF_AVAILABLE_UPGRADE_SLOTS = 20;

    std::int32_t WeaponUnlockLevel = 0;
    std::int32_t MaxUpgradePoints = 0;
    std::vector<WeaponAttributeModifier> Attributes;

    // The level WeaponUnlockLevel has been won.
    bool IsWeaponUnlocked() const;
    std::int32_t GetUsedUpgradePoints() const;
    virtual std::int32_t GetAvailableUpgradePoints() const { return MaxUpgradePoints - GetUsedUpgradePoints(); }
    bool CanUpgrade() const { return GetUsedUpgradePoints() < MaxUpgradePoints; }
    bool CanDowngrade() const { return GetAvailableUpgradePoints() < MaxUpgradePoints; }
    std::int32_t GetTotalAvaliableUpgradeSlots(bool onlyUnlocked = false, bool onlyUpgradeable = false) const;
    bool CanRewardWeaponUpgrade() const;
    void ApplyAttributes(Weapon& weapon) const;
    void Reset();

    void FromStream(Helpers::DataPersistence::BinaryReader& stream) override;
    void ToStream(Helpers::DataPersistence::BinaryWriter& stream) const override;
};

}  // namespace KorVane::Combat::Weapons
