/*
 * Declares a flicker that changes only sprite alpha, using Flicker's hooks for the delay, capture,
 * readiness and each switch.
 */
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Behaviour/Executable/Flicker.h"

namespace KorVane::Behaviour {

// Fades sprites to FlickerIntensity of their own alpha and back, at random intervals.
class SpriteColorFlicker : public Flicker {
    BRAKMOR_REFLECTED(SpriteColorFlicker, Flicker)

public:
    std::vector<Engine::Ref<Engine::SpriteRenderer>> SpriteRenderers;
    Engine::Vector2 FlickerDelay{0.02f, 0.2f};
    // Share of the captured alpha shown while isOn is set; 0 hides the sprite.
    float FlickerIntensity = 0;

    virtual void SwitchSpriteAlpha();

protected:
    Engine::Vector2 Delay() const override { return FlickerDelay; }
    void Capture() override;
    bool Ready() const override { return !SpriteRenderers.empty(); }
    void Apply(bool) override { SwitchSpriteAlpha(); }

private:
    // Alphas from Capture, in the order of SpriteRenderers.
    std::vector<float> alphas_;
};

}  // namespace KorVane::Behaviour
