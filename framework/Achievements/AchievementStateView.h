#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Sequence.h"
#include "framework/Achievements/AchievementState.h"

namespace Engine {
class Image;
}

namespace KorVane::Achievements {

class Achievement;
struct UnlockedAchievement;

// The three stars of an achievement; a tier change makes the new stars pop in one after
// another, each with a particle burst.
class AchievementStateView : public Engine::Component {
    BRAKMOR_REFLECTED(AchievementStateView, Engine::Component)

public:
    static constexpr bool USE_UNSCALED_TIME_FOR_ANIMATIONS = true;
    static constexpr float UNLOCKED_ACHIEVEMENT_STATE_DURATION_FADE_IN = 0.45f;

    Engine::Ref<Engine::Image> BronzeStar;
    Engine::Ref<Engine::Image> SilverStar;
    Engine::Ref<Engine::Image> GoldStar;
    Engine::TemplateRef AchievementUnlockedParticleTemplate;

    void SetState(AchievementState state);
    void SetState(const Achievement& achievement);
    void SetStateAndPlayAnimation(const UnlockedAchievement& record, float delay);
    void InstantiateParticleEffect(Engine::Image& star);

    void OnDestroy() override;

private:
    Engine::SequencePtr sequence_;
};

}  // namespace KorVane::Achievements
