/*
 * Activation schedules DeactivateMe by its reflected name, or calls it directly when the delay is
 * zero or negative, so the object is then already inactive when Activate returns.
 */
#include "framework/Behaviour/Executable/DelayedSelfDeactivate.h"

#include "engine/core/SceneObject.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(DelayedSelfDeactivate) {
    type.Field("DeactivationDelay", &DelayedSelfDeactivate::DeactivationDelay)
        .Method("DeactivateMe", &DelayedSelfDeactivate::DeactivateMe);
}

void DelayedSelfDeactivate::Activate() {
    if (DeactivationDelay > 0)
        Schedule("DeactivateMe", DeactivationDelay);
    else
        DeactivateMe();
}

void DelayedSelfDeactivate::DeactivateMe() {
    if (Owner().IsDestroyed()) return;
    Owner().SetActive(false);
}

}  // namespace KorVane::Behaviour
