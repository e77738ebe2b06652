#pragma once
#include "framework/Behaviour/Trigger/DelayedTrigger.h"

namespace KorVane::Behaviour {

// Activates on every spawn of its pooled object.
class OnSpawned : public DelayedTrigger {
    BRAKMOR_REFLECTED(OnSpawned, DelayedTrigger)

protected:
    void Spawned() override;
};

}  // namespace KorVane::Behaviour
