/*
 * Answers an impact with a tinted effect and a sound, both at the hit point.
 */
#include "game/Gameplay/Props/ColorizeParticlesImpactProperties.h"

#include "framework/Combat/Health/EffectSpawner.h"
#include "framework/Helpers/Extensions/AudioExtensions.h"
#include "game/Gameplay/Props/ParticleTint.h"

namespace Brakmor {

BRAKMOR_REFLECT(ColorizeParticlesImpactProperties) {
    type.Field("ImpactColor", &ColorizeParticlesImpactProperties::ImpactColor);
}

void ColorizeParticlesImpactProperties::HandleImpact(Engine::Vector3 hitPoint, Engine::Quaternion attackerRotation) {
    if (ImpactEffect) {
        // The effect is turned like the attacker, not like the object that was hit; without
        // alignment it keeps the world axes.
        const Engine::Quaternion rotation =
            AlignImpactEffectToRotation ? attackerRotation : Engine::Quaternion::Identity();
        TintSpawnedParticles(KorVane::Combat::Health::EffectSpawner::Spawn(ImpactEffect, hitPoint, rotation),
                             ImpactColor);
    }
    // Outside the effect check, so an impact without an effect can still be heard.
    AudioExtensions::PlayClipAtPosition(ImpactSounds, hitPoint);
}

}  // namespace Brakmor
