/*
 * Passes kills and won levels on to the achievements manager as steps of progress, and does
 * nothing when there is none.
 */
#include "game/Gameplay/Level/AchievementReports.h"

#include "framework/Achievements/AchievementsManager.h"

namespace Brakmor {

using KorVane::Achievements::AchievementsManager;

void AchievementReports::EnemyDestroyed() {
    if (AchievementsManager* achievements = AchievementsManager::Instance())
        achievements->RegisterProgress(ENEMIES_DESTROYED, 1);
}

void AchievementReports::LevelWon(std::int32_t alliesLost) {
    AchievementsManager* achievements = AchievementsManager::Instance();
    if (!achievements) return;
    achievements->RegisterProgress(LEVELS_WON, 1);
    // A win without losses counts twice: once as a win and once for this achievement.
    if (alliesLost == 0) achievements->RegisterProgress(LEVELS_WON_WITHOUT_ALLY_LOSSES, 1);
}

}  // namespace Brakmor
