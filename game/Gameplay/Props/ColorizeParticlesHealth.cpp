/*
 * Spawns the kill effect at the object's place and passes the result straight to the tinting
 * helper, so the colour goes to that spawned effect.
 */
#include "game/Gameplay/Props/ColorizeParticlesHealth.h"

#include "framework/Combat/Health/EffectSpawner.h"
#include "game/Gameplay/Props/ParticleTint.h"

namespace Brakmor {

BRAKMOR_REFLECT(ColorizeParticlesHealth) { type.Field("KillAnimColor", &ColorizeParticlesHealth::KillAnimColor); }

void ColorizeParticlesHealth::PlayKillAnimation() {
    if (!KillEffect) return;
    // Unless alignment is asked for, the effect stands upright in world axes however the object is
    // turned.
    const Engine::Quaternion rotation = AlignKillEffectToRotation ? Node().Rotation() : Engine::Quaternion::Identity();
    TintSpawnedParticles(KorVane::Combat::Health::EffectSpawner::Spawn(KillEffect, Node().Position(), rotation),
                         KillAnimColor);
}

}  // namespace Brakmor
