/*
 * Activates a trigger at once or after a delay.
 */
#include "framework/Behaviour/Trigger/DelayedTrigger.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(DelayedTrigger) { type.Field("ActivationDelay", &DelayedTrigger::ActivationDelay); }

void DelayedTrigger::DelayedActivation() {
    if (ActivationDelay > 0)
        Schedule("Activate", ActivationDelay);
    else
        Activate();
}

// The name must match the one scheduled above, or the call stays pending.
void DelayedTrigger::Despawned() { CancelScheduled("Activate"); }

}  // namespace KorVane::Behaviour
