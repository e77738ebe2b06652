#pragma once
#include "engine/pool/IPoolable.h"
#include "framework/Behaviour/Trigger/Trigger.h"

namespace KorVane::Behaviour {

// A trigger that activates after ActivationDelay seconds of game time (at once for 0). On a
// pooled object a pending activation ends with the life that scheduled it.
class DelayedTrigger : public Trigger, public Engine::IPoolable {
    BRAKMOR_REFLECTED(DelayedTrigger, Trigger)

public:
    float ActivationDelay = 0;

    virtual void DelayedActivation();

    // Kinds named after the hooks they use cannot override them by that name; these forward.
    void OnStart() final { FirstFrame(); }
    void OnSpawned() final { Spawned(); }
    void OnDespawned() final { Despawned(); }

protected:
    virtual void FirstFrame() {}
    virtual void Spawned() {}
    // Cancels a pending activation.
    virtual void Despawned();
};

}  // namespace KorVane::Behaviour
