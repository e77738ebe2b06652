#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "framework/Quests/QuestObjective.h"
#include "framework/Wallet/Currency.h"

namespace KorVane::Quests {

// A quest as declared in assets/data. Its objectives are the template of every quest made
// from it: each quest keeps its own progress.
class QuestDefinition : public Engine::DataAsset {
    BRAKMOR_REFLECTED(QuestDefinition, Engine::DataAsset)

public:
    std::string Title;
    Engine::AssetRef<Engine::Sprite> Icon;
    std::string Description;
    std::vector<QuestObjective> Objectives;
    std::int32_t DifficultyScore = 0;
    std::int32_t Reward = 0;
    Engine::AssetRef<Wallet::Currency> RewardCurrency;
};

}  // namespace KorVane::Quests
