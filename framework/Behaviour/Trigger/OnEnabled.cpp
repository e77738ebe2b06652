/*
 * Passes each enable callback on to the inherited DelayedActivation.
 */
#include "framework/Behaviour/Trigger/OnEnabled.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(OnEnabled) {}

void OnEnabled::OnEnable() { DelayedActivation(); }

}  // namespace KorVane::Behaviour
