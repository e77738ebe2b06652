#pragma once
#include <cstdint>
#include <string>

#include "engine/core/TypeBuilder.h"

namespace KorVane::Combat::Weapons {

// One upgradable attribute of a weapon: the float field it changes (by name) and its range.
struct WeaponAttribute {
    BRAKMOR_RECORD(WeaponAttribute)

public:
    std::string AttributeName;
    std::string DisplayName;
    // The change at the top step.
    float MaxValue = 0;
    std::int32_t StepsCount = 4;
    std::int32_t UnlockCost = 200;
};

}  // namespace KorVane::Combat::Weapons
