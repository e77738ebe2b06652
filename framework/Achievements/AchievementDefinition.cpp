/*
 * Registers an achievement asset's fields for reflection, each under the name given as its string.
 */
#include "framework/Achievements/AchievementDefinition.h"

namespace KorVane::Achievements {

BRAKMOR_REFLECT(AchievementDefinition) {
    type.Field("Name", &AchievementDefinition::Name)
        .Field("Icon", &AchievementDefinition::Icon)
        .Field("Goal", &AchievementDefinition::Goal)
        .Field("RewardCurrency", &AchievementDefinition::RewardCurrency);
}

}  // namespace KorVane::Achievements
