#pragma once
#include <array>
#include <string>

#include "engine/content/DataAsset.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "framework/Achievements/AchievementGoal.h"
#include "framework/Wallet/Currency.h"

namespace KorVane::Achievements {

// An achievement as declared in assets/data: its title, icons and three tiers
// (bronze, silver, gold) with rising goals.
class AchievementDefinition : public Engine::DataAsset {
    BRAKMOR_REFLECTED(AchievementDefinition, Engine::DataAsset)

public:
    static constexpr int TIER_COUNT = 3;

    std::string Name;
    Engine::AssetRef<Engine::Sprite> Icon;
    std::array<AchievementGoal, TIER_COUNT> Goal{};
    Engine::AssetRef<Wallet::Currency> RewardCurrency;
};

}  // namespace KorVane::Achievements
