#include "framework/Behaviour/Trigger/OnDespawned.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(OnDespawned) {}

// An activation still pending from the last return to the pool belongs to that life.
void OnDespawned::Spawned() { CancelScheduled("Activate"); }

void OnDespawned::Despawned() {
    CancelScheduled("Activate");
    wasTriggered = false;
    DelayedActivation();
}

}  // namespace KorVane::Behaviour
