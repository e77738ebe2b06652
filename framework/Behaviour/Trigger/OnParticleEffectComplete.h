#pragma once
#include "engine/particles/IParticlesStoppedHandler.h"
#include "framework/Behaviour/Trigger/DelayedTrigger.h"

namespace KorVane::Behaviour {

// Activates when the particle system on its object has stopped; never without one.
class OnParticleEffectComplete : public DelayedTrigger, public Engine::IParticlesStoppedHandler {
    BRAKMOR_REFLECTED(OnParticleEffectComplete, DelayedTrigger)

public:
    void OnParticlesStopped() override;

protected:
    void FirstFrame() override;
};

}  // namespace KorVane::Behaviour
