/*
 * Declares a star display that keeps its one running sequence, so that a replay or destruction can
 * stop it.
 */
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"

namespace KorVane::Gameplay {

class LevelData;

// Three stars (bronze, silver, gold), set at once or grown one after another.
class LevelStarsView : public Engine::Component {
    BRAKMOR_REFLECTED(LevelStarsView, Engine::Component)

public:
    static constexpr float UNLOCKED_STATE_DURATION_FADE_IN = 0.45f;
    static constexpr bool USE_UNSCALED_TIME_FOR_ANIMATIONS = true;

    // Each image may be unset; that star is then skipped and takes no time in the animation.
    Engine::Ref<Engine::Image> BronzeStar;
    Engine::Ref<Engine::Image> SilverStar;
    Engine::Ref<Engine::Image> GoldStar;
    // Optional: without it the stars grow with no particles.
    Engine::TemplateRef StarReachedParticleTemplate;

    Engine::Event<> OnAnimationComplete;

    void SetState(std::uint8_t stars);
    void SetState(const LevelData& data);
    // A delay of zero or less adds no wait before the first star.
    void SetStateAndPlayAnimation(std::uint8_t stars, float delayAnimation);
    virtual void InstantiateParticleEffect(Engine::Image& star);

    void OnDestroy() override;

private:
    void Kill();
    Engine::SequencePtr sequence_;
};

}  // namespace KorVane::Gameplay
