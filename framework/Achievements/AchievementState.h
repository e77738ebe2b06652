#pragma once
#include <cstdint>

namespace KorVane::Achievements {

// The highest tier reached; stored as one byte in "achievements.dat".
enum class AchievementState : std::uint8_t { locked = 0, bronze = 1, silver = 2, gold = 3 };

}  // namespace KorVane::Achievements
