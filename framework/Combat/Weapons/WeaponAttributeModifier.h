#pragma once
#include "framework/Combat/Weapons/WeaponAttribute.h"
#include "framework/Helpers/DataPersistence/IDataPersistence.h"

namespace KorVane::Combat::Weapons {

class Weapon;

// An attribute with the player's state: unlocked or not, and its step in -StepsCount..StepsCount.
// A plain record (content lists hold it by value), so it keeps its stream methods non-virtual.
struct WeaponAttributeModifier : WeaponAttribute {
    BRAKMOR_RECORD(WeaponAttributeModifier)

public:
    // Stored bytes of one modifier: the step and the unlocked flag.
    static constexpr int STORED_SIZE = 5;

    std::int32_t Step() const { return step_; }
    bool IsUnlocked() const { return unlocked_; }
    float Progress() const {
        return StepsCount != 0 ? MaxValue * static_cast<float>(step_) / static_cast<float>(StepsCount) : 0.0f;
    }
    bool CanIncrease() const { return step_ < StepsCount; }
    bool CanDecrease() const { return -StepsCount < step_; }

    bool Increase();
    bool Decrease();
    void Unlock() { unlocked_ = true; }
    void Reset();
    // Adds Progress() to the weapon's float field named AttributeName; any other field, or
    // none of that name, leaves the weapon as it was.
    void ApplyAttribute(Weapon& weapon) const;

    void FromStream(Helpers::DataPersistence::BinaryReader& stream);
    void ToStream(Helpers::DataPersistence::BinaryWriter& stream) const;

private:
    std::int32_t step_ = 0;
    bool unlocked_ = false;
};

}  // namespace KorVane::Combat::Weapons
