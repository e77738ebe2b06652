#pragma once
#include "framework/Behaviour/Trigger/DelayedTrigger.h"

namespace KorVane::Behaviour {

// Activates on every return of its pooled object to the pool.
class OnDespawned : public DelayedTrigger {
    BRAKMOR_REFLECTED(OnDespawned, DelayedTrigger)

protected:
    void Spawned() override;
    void Despawned() override;
};

}  // namespace KorVane::Behaviour
