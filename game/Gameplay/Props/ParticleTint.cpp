/*
 * Tints through the particle system's start colour, replacing whatever gradient was there with one
 * built from the single given colour.
 */
#include "game/Gameplay/Props/ParticleTint.h"

#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"

namespace Brakmor {

void TintSpawnedParticles(Engine::SceneObject* effect, Engine::Color color) {
    if (!effect) return;
    if (Engine::ParticleSystem* particles = effect->GetComponent<Engine::ParticleSystem>())
        particles->StartColor = Engine::MinMaxGradient(color);
}

}  // namespace Brakmor
