/*
 * Spawns the hit object's own effect and plays its own sounds at the point of impact.
 */
#include "framework/Combat/Health/ImpactProperties.h"

#include "framework/Combat/Health/EffectSpawner.h"
#include "framework/Helpers/Extensions/AudioExtensions.h"

namespace KorVane::Combat::Health {

BRAKMOR_REFLECT(ImpactProperties) {
    type.Field("UseOwnSounds", &ImpactProperties::UseOwnSounds);
    type.Field("ImpactSounds", &ImpactProperties::ImpactSounds);
    type.Field("UseOwnAnimation", &ImpactProperties::UseOwnAnimation);
    type.Field("ImpactEffect", &ImpactProperties::ImpactEffect);
    type.Field("AlignImpactEffectToRotation", &ImpactProperties::AlignImpactEffectToRotation);
}

// Projectile calls this before its own impact output. The two UseOwn flags are not consulted here:
// they only silence the projectile's side, so with both false the two sets of sounds and effects
// play together.
void ImpactProperties::HandleImpact(Engine::Vector3 hitPoint, Engine::Quaternion attackerRotation) {
    if (ImpactEffect)
        EffectSpawner::Spawn(ImpactEffect, hitPoint,
                             AlignImpactEffectToRotation ? attackerRotation : Engine::Quaternion::Identity());
    AudioExtensions::PlayClipAtPosition(ImpactSounds, hitPoint);
}

}  // namespace KorVane::Combat::Health
