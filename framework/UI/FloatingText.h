#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/pool/IPoolable.h"
#include "engine/tween/Sequence.h"
#include "framework/UI/FloatingTextAnimation.h"

namespace Engine {
class TextField;
}

namespace KorVane::UI {

// A pooled text that animates once and returns itself to the pool: a score that pops up and
// bursts, or a label that rises and fades. The setters chain.
class FloatingText : public Engine::Component, public Engine::IPoolable {
    BRAKMOR_REFLECTED(FloatingText, Engine::Component)

public:
    static constexpr float FLOATING_TEXT_EXPLODING_SCORE_DURATION_FADE_IN = 0.15f;
    static constexpr float FLOATING_TEXT_EXPLODING_SCORE_DURATION_HOLD = 0.75f;
    static constexpr float FLOATING_TEXT_EXPLODING_SCORE_DURATION_FADE_OUT = 0.25f;
    static constexpr float FLOATING_TEXT_RISING_VANISH_DURATION_FADE_OUT = 0.75f;
    static constexpr float RISING_VANISH_HEIGHT = 100;

    // The node's position = (x, y, 0).
    FloatingText& ScreenPosition(Engine::Vector2 point);
    // The layout rect's anchored position.
    FloatingText& Position(Engine::Vector2 point);
    // The main camera's screen point of the world point.
    FloatingText& Position(Engine::Vector3 worldPoint);
    FloatingText& Text(std::string_view text);
    FloatingText& Number(int number);
    // "+" before a positive number, otherwise the number alone.
    FloatingText& Score(int score);
    // Red, green and blue; the alpha stays.
    FloatingText& ColorWithoutAlpha(Engine::Color color);
    FloatingText& Color(Engine::Color color);
    FloatingText& Color(float r, float g, float b, float a);

    void OnCreate() override;
    void OnSpawned() override;
    virtual void Animate(FloatingTextAnimation animation);
    // Scale 0.1 to 1 fading in (0.15 s), to 1.2 (0.75 s), to 10 fading out (0.25 s).
    virtual void AnimateExplodingScore();
    // Up by `height` while fading out (0.75 s, linear).
    virtual void AnimateRisingVanish(float height);
    void OnDespawned() override;
    void OnDestroy() override;

    Engine::TextField* Field() const { return text_.Get(); }
    bool Animating() const { return sequence_ && sequence_->IsActive(); }

private:
    void KillSequence();
    void ReturnToPool();

    Engine::SequencePtr sequence_;
    Engine::Ref<Engine::TextField> text_;
    Engine::Color templateColor_ = Engine::Color::White();
};

}  // namespace KorVane::UI
