/*
 * On the first frame, asks the object's particle system to report when it stops, then answers that
 * report with a delayed activation.
 */
#include "framework/Behaviour/Trigger/OnParticleEffectComplete.h"

#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(OnParticleEffectComplete) {}

void OnParticleEffectComplete::FirstFrame() {
    if (auto* particles = Owner().GetComponent<Engine::ParticleSystem>())
        particles->StopAction = Engine::ParticleStopAction::Callback;
}

void OnParticleEffectComplete::OnParticlesStopped() { DelayedActivation(); }

}  // namespace KorVane::Behaviour
