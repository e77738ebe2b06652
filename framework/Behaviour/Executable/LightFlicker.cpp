/*
 * Scales the light's intensity while the flicker is on: with a captured intensity of 2 and a
 * factor of 0.5 it is 1 when on and 2 when off.
 */
#include "framework/Behaviour/Executable/LightFlicker.h"

#include "engine/core/SceneObject.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(LightFlicker) {
    type.Field("LightFlickerDelay", &LightFlicker::LightFlickerDelay)
        .Field("LightFlickerIntensity", &LightFlicker::LightFlickerIntensity);
}

void LightFlicker::Capture() {
    light_ = Owner().GetComponent<Engine::Light>();
    if (light_) intensity_ = light_->Intensity;
}

void LightFlicker::SwitchLight() {
    if (!light_) return;
    light_->Intensity = isOn ? intensity_ * LightFlickerIntensity : intensity_;
}

}  // namespace KorVane::Behaviour
