/*
 * Activate sets wasTriggered before it raises the two events, so handlers already see
 * WasTriggered() as true.
 */
#include "framework/Behaviour/Trigger/Trigger.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(Trigger) {
    type.Field("AutoRegisterExecutablesInObject", &Trigger::AutoRegisterExecutablesInObject)
        .Method("Activate", &Trigger::Activate);
}

void Trigger::Activate() {
    wasTriggered = true;
    TriggerAction.Invoke();
    EventTrigger.Invoke();
}

}  // namespace KorVane::Behaviour
