/*
 * Registers an attribute's five fields for reflection; the strings are the names they are
 * registered under, separate from the C++ member names.
 */
#include "framework/Combat/Weapons/WeaponAttribute.h"

namespace KorVane::Combat::Weapons {

BRAKMOR_REFLECT(WeaponAttribute) {
    type.Field("AttributeName", &WeaponAttribute::AttributeName);
    type.Field("DisplayName", &WeaponAttribute::DisplayName);
    type.Field("MaxValue", &WeaponAttribute::MaxValue);
    type.Field("StepsCount", &WeaponAttribute::StepsCount);
    type.Field("UnlockCost", &WeaponAttribute::UnlockCost);
}

}  // namespace KorVane::Combat::Weapons
