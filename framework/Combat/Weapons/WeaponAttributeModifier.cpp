/*
 * Keeps one attribute's step and unlocked flag, turns them into a change of a weapon field, and
 * saves and loads them. Steps move by one and only while unlocked; Progress() scales them, so with
 * MaxValue 10 and StepsCount 4, step 2 adds 5 and step -4 takes away 10.
 */
#include "framework/Combat/Weapons/WeaponAttributeModifier.h"

#include <algorithm>

#include "framework/Combat/Weapons/Weapon.h"

namespace KorVane::Combat::Weapons {

BRAKMOR_REFLECT(WeaponAttributeModifier) {
    // The address of an inherited member has the base type WeaponAttribute::*, so the field type
    // is named explicitly.
    type.Field<std::string>("AttributeName", &WeaponAttributeModifier::AttributeName);
    type.Field<std::string>("DisplayName", &WeaponAttributeModifier::DisplayName);
    type.Field<float>("MaxValue", &WeaponAttributeModifier::MaxValue);
    type.Field<std::int32_t>("StepsCount", &WeaponAttributeModifier::StepsCount);
    type.Field<std::int32_t>("UnlockCost", &WeaponAttributeModifier::UnlockCost);
}

bool WeaponAttributeModifier::Increase() {
    if (!unlocked_ || step_ >= StepsCount) return false;
    ++step_;
    return true;
}

bool WeaponAttributeModifier::Decrease() {
    if (!unlocked_ || step_ <= -StepsCount) return false;
    --step_;
    return true;
}

void WeaponAttributeModifier::Reset() {
    step_ = 0;
    unlocked_ = false;
}

// The change is added to the current value, so applying twice to the same weapon counts twice.
void WeaponAttributeModifier::ApplyAttribute(Weapon& weapon) const {
    const Engine::FieldInfo* field = weapon.GetType().FindField(AttributeName);
    if (!field || field->type != typeid(float) || !field->pointer) return;
    auto* value = static_cast<float*>(field->pointer(static_cast<Engine::Component*>(&weapon)));
    *value += Progress();
}

void WeaponAttributeModifier::FromStream(Helpers::DataPersistence::BinaryReader& stream) {
    // A step beyond the asset's range (a damaged file or a retuned asset) is held at its end.
    const std::int32_t steps = std::max(StepsCount, 0);
    // With StepsCount 4, a stored 9 becomes 4 and a stored -7 becomes -4. The bounds come from a
    // count of at least 0 because std::clamp needs low <= high.
    step_ = std::clamp(stream.ReadInt32(), -steps, steps);
    unlocked_ = stream.ReadBool();
}

void WeaponAttributeModifier::ToStream(Helpers::DataPersistence::BinaryWriter& stream) const {
    stream.WriteInt32(step_);
    stream.WriteBool(unlocked_);
}

}  // namespace KorVane::Combat::Weapons
