/*
 * Manages the shared upgrade points of one weapon over its list of modifiers: counts them, decides
 * whether more may be rewarded, applies all modifiers to a weapon, and saves or loads the whole.
 * Used points are summed from the steps on each call, so there is no second count to keep in step.
 */
#include "framework/Combat/Weapons/WeaponAttributes.h"

#include <algorithm>

#include "framework/Gameplay/GameManager.h"

namespace KorVane::Combat::Weapons {

BRAKMOR_REFLECT(WeaponAttributes) {
    type.Field("WeaponUnlockLevel", &WeaponAttributes::WeaponUnlockLevel);
    type.Field("MaxUpgradePoints", &WeaponAttributes::MaxUpgradePoints);
    type.Field("Attributes", &WeaponAttributes::Attributes);
}

bool WeaponAttributes::IsWeaponUnlocked() const {
    const Gameplay::GameManager* manager = Gameplay::GameManager::Find();
    // Strictly less: with WeaponUnlockLevel 3 the weapon opens once the level number is 4. Without
    // a manager it counts as locked.
    return manager && WeaponUnlockLevel < manager->LevelNumber();
}

std::int32_t WeaponAttributes::GetUsedUpgradePoints() const {
    std::int32_t used = 0;
    // Negative steps give points back: steps 2 and -1 use 1 point.
    for (const WeaponAttributeModifier& modifier : Attributes) used += modifier.Step();
    return used;
}

std::int32_t WeaponAttributes::GetTotalAvaliableUpgradeSlots(bool onlyUnlocked, bool onlyUpgradeable) const {
    if (onlyUnlocked) return MaxUpgradePoints;
    std::int32_t slots = 0;
    for (const WeaponAttributeModifier& modifier : Attributes)
        if (!onlyUpgradeable || modifier.IsUnlocked()) slots += modifier.StepsCount;
    // Six attributes of 4 steps make 24 slots, held at 20.
    return std::min(slots, MAX_NUMBER_OF_AVAILABLE_UPGRADE_SLOTS);
}

bool WeaponAttributes::CanRewardWeaponUpgrade() const {
    // Points beyond the slots of the unlocked attributes could not be spent, so rewards stop
    // there: two unlocked attributes of 4 steps allow up to 8.
    return IsWeaponUnlocked() && MaxUpgradePoints < GetTotalAvaliableUpgradeSlots(false, true);
}

void WeaponAttributes::ApplyAttributes(Weapon& weapon) const {
    for (const WeaponAttributeModifier& modifier : Attributes) modifier.ApplyAttribute(weapon);
}

void WeaponAttributes::Reset() {
    MaxUpgradePoints = 0;
    for (WeaponAttributeModifier& modifier : Attributes) modifier.Reset();
}

void WeaponAttributes::FromStream(Helpers::DataPersistence::BinaryReader& stream) {
    MaxUpgradePoints = stream.ReadInt32();
    const std::size_t stored = stream.ReadCount();
    const std::size_t known = std::min(stored, Attributes.size());
    // Records match modifiers by position, so reordering Attributes would give saved steps to the
    // wrong ones. Modifiers beyond the stored count keep their state.
    for (std::size_t i = 0; i < known; ++i) Attributes[i].FromStream(stream);
    // Records of modifiers this asset no longer has are passed over, so that the next
    // weapon's record is read from its own place.
    for (std::size_t i = known; i < stored; ++i) {
        stream.ReadInt32();
        stream.ReadBool();
    }
}

void WeaponAttributes::ToStream(Helpers::DataPersistence::BinaryWriter& stream) const {
    stream.WriteInt32(MaxUpgradePoints);
    stream.WriteInt32(static_cast<std::int32_t>(Attributes.size()));
    for (const WeaponAttributeModifier& modifier : Attributes) modifier.ToStream(stream);
}

}  // namespace KorVane::Combat::Weapons
