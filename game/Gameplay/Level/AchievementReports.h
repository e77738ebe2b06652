#pragma once
#include <cstdint>

namespace Brakmor {

// The game's events that move the shipped achievements on, reported by their titles. Nothing
// happens without an achievements manager (a level loaded on its own).
class AchievementReports {
public:
    static constexpr const char* ENEMIES_DESTROYED = "Hunter";
    static constexpr const char* LEVELS_WON = "Veteran";
    static constexpr const char* LEVELS_WON_WITHOUT_ALLY_LOSSES = "Protector";

    static void EnemyDestroyed();
    static void LevelWon(std::int32_t alliesLost);
};

}  // namespace Brakmor
