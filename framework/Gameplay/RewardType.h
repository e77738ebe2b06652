/*
 * Tells two kinds of reward apart, stored as one byte.
 */
#pragma once
#include <cstdint>

namespace KorVane::Gameplay {

enum class RewardType : std::uint8_t { Currency = 0, WeaponUpgrade = 1 };

}  // namespace KorVane::Gameplay
