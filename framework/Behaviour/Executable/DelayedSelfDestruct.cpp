/*
 * Activation schedules DestroyMe by its reflected name, or calls it at once for a zero or negative
 * delay; an object already destroyed by then is left alone.
 */
#include "framework/Behaviour/Executable/DelayedSelfDestruct.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(DelayedSelfDestruct) {
    type.Field("DestructionDelay", &DelayedSelfDestruct::DestructionDelay)
        .Method("DestroyMe", &DelayedSelfDestruct::DestroyMe);
}

void DelayedSelfDestruct::Activate() {
    if (DestructionDelay > 0)
        Schedule("DestroyMe", DestructionDelay);
    else
        DestroyMe();
}

void DelayedSelfDestruct::DestroyMe() {
    if (Owner().IsDestroyed()) return;
    Engine::World::Current().Destroy(Owner());
}

}  // namespace KorVane::Behaviour
