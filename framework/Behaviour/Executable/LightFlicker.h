#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "framework/Behaviour/Executable/Flicker.h"

namespace KorVane::Behaviour {

// Dims the light on its object to LightFlickerIntensity of its own intensity and back, at
// random intervals.
class LightFlicker : public Flicker {
    BRAKMOR_REFLECTED(LightFlicker, Flicker)

public:
    Engine::Vector2 LightFlickerDelay{0.02f, 0.2f};
    float LightFlickerIntensity = 0;

    virtual void SwitchLight();

protected:
    Engine::Vector2 Delay() const override { return LightFlickerDelay; }
    void Capture() override;
    bool Ready() const override { return static_cast<bool>(light_); }
    void Apply(bool) override { SwitchLight(); }

private:
    Engine::Ref<Engine::Light> light_;
    float intensity_ = 0;
};

}  // namespace KorVane::Behaviour
