/*
 * Clears wasTriggered on each spawn, then requests a delayed activation.
 */
#include "framework/Behaviour/Trigger/OnSpawned.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(OnSpawned) {}

void OnSpawned::Spawned() {
    wasTriggered = false;
    DelayedActivation();
}

}  // namespace KorVane::Behaviour
