/*
 * Tints a list of sprites with one random gradient colour per change, fading it by the alphas that
 * Capture stored beforehand.
 */
#include "framework/Behaviour/Executable/RandomSpriteColorChanger.h"

#include "engine/core/Random.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(RandomSpriteColorChanger) {
    type.Field("SpriteRenderers", &RandomSpriteColorChanger::SpriteRenderers)
        .Field("FlickerDelay", &RandomSpriteColorChanger::FlickerDelay)
        .Field("FlickerIntensity", &RandomSpriteColorChanger::FlickerIntensity)
        .Field("RandomColorRange", &RandomSpriteColorChanger::RandomColorRange);
}

void RandomSpriteColorChanger::Capture() {
    colors_.clear();
    // A null entry still gets a white placeholder, so colors_[i] stays paired with
    // SpriteRenderers[i].
    for (const auto& r : SpriteRenderers) colors_.push_back(r ? r->Tint : Engine::Color::White());
}

void RandomSpriteColorChanger::NewRandomColor() {
    const Engine::Color color = RandomColorRange.Evaluate(Engine::Random::Value());
    for (size_t i = 0; i < SpriteRenderers.size() && i < colors_.size(); ++i) {
        Engine::SpriteRenderer* r = SpriteRenderers[i].Get();
        if (!r) continue;
        Engine::Color c = color;
        // Multiplying by the captured alpha keeps repeated changes from compounding: 0.5 over 0.8
        // gives 0.4 each time.
        c.a = color.a * colors_[i].a;
        r->Tint = c;
    }
}

}  // namespace KorVane::Behaviour
