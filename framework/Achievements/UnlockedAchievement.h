#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Asset.h"
#include "engine/render/Sprite.h"
#include "framework/Achievements/AchievementState.h"
#include "framework/Wallet/Currency.h"

namespace KorVane::Achievements {

// One tier change of an achievement, waiting for or showing its popup.
struct UnlockedAchievement {
    std::string Name;
    AchievementState OldState = AchievementState::locked;
    AchievementState NewState = AchievementState::locked;
    Engine::AssetRef<Engine::Sprite> Icon;
    std::string Description;
    std::int32_t Goal = 0;
    // The rewards of every tier passed in this change; kept after payment so the popup can
    // still show what was earned.
    std::int32_t TotalReward = 0;
    Engine::AssetRef<Wallet::Currency> RewardCurrency;

    bool RewardPaid() const { return rewardPaid_; }
    // Pays TotalReward into the wallet of RewardCurrency, at most once whoever asks first
    // (the popup, the pause or the quit). Not paid, and asked again later, while no wallet
    // of that currency exists.
    void DepositReward();

private:
    bool rewardPaid_ = false;
};

}  // namespace KorVane::Achievements
