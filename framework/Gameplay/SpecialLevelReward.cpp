/*
 * Decides whether a level earns this reward.
 */
#include "framework/Gameplay/SpecialLevelReward.h"

namespace KorVane::Gameplay {

BRAKMOR_REFLECT(SpecialLevelReward) {
    type.Field("LevelNumber", &SpecialLevelReward::LevelNumber)
        .Field("RepeatEvery", &SpecialLevelReward::RepeatEvery)
        .Field("Icon", &SpecialLevelReward::Icon)
        .Field("RewardTemplate", &SpecialLevelReward::RewardTemplate);
}

bool SpecialLevelReward::IsLevelRewarded(int level) const {
    if (level == LevelNumber) return true;
    // Widened so the subtraction cannot overflow. With LevelNumber 5 and RepeatEvery 3, levels 5,
    // 8 and 11 match; level 2 does not, as its difference is negative.
    const long long after = static_cast<long long>(level) - LevelNumber;
    return RepeatEvery > 0 && after > 0 && after % RepeatEvery == 0;
}

}  // namespace KorVane::Gameplay
