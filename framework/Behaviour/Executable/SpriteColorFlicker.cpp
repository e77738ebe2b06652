/*
 * Switches sprite alphas between their captured values and a fraction of them.
 */
#include "framework/Behaviour/Executable/SpriteColorFlicker.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(SpriteColorFlicker) {
    type.Field("SpriteRenderers", &SpriteColorFlicker::SpriteRenderers)
        .Field("FlickerDelay", &SpriteColorFlicker::FlickerDelay)
        .Field("FlickerIntensity", &SpriteColorFlicker::FlickerIntensity);
}

void SpriteColorFlicker::Capture() {
    alphas_.clear();
    // Null entries get a placeholder, so the indexes of both lists stay matched.
    for (const auto& r : SpriteRenderers) alphas_.push_back(r ? r->Tint.a : 1.0f);
}

void SpriteColorFlicker::SwitchSpriteAlpha() {
    for (size_t i = 0; i < SpriteRenderers.size() && i < alphas_.size(); ++i) {
        Engine::SpriteRenderer* r = SpriteRenderers[i].Get();
        if (!r) continue;
        // Computed from the captured alpha, so flickers don't compound: intensity 0.25 on 0.8
        // gives 0.2, then 0.8 again.
        r->Tint.a = isOn ? FlickerIntensity * alphas_[i] : alphas_[i];
    }
}

}  // namespace KorVane::Behaviour
