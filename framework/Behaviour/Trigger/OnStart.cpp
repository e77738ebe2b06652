/*
 * Requests the delayed activation when the first-frame callback arrives.
 */
#include "framework/Behaviour/Trigger/OnStart.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(OnStart) {}

void OnStart::FirstFrame() { DelayedActivation(); }

}  // namespace KorVane::Behaviour
