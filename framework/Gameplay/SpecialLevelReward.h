#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Sprite.h"

namespace KorVane::Gameplay {

// A reward for a level, and again every RepeatEvery levels after it (set in the scene).
struct SpecialLevelReward {
    BRAKMOR_RECORD(SpecialLevelReward)

public:
    std::int32_t LevelNumber = 0;
    std::int32_t RepeatEvery = 0;
    std::shared_ptr<const Engine::Sprite> Icon;
    Engine::TemplateRef RewardTemplate;  // a LevelRewardView

    bool IsLevelRewarded(int level) const;
};

}  // namespace KorVane::Gameplay
