/*
 * Activation schedules the return to the pool by reflected name, or makes it at once when the
 * delay is zero or negative.
 */
#include "framework/Behaviour/Executable/DelayedSelfDespawn.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(DelayedSelfDespawn) {
    type.Field("DespawnDelay", &DelayedSelfDespawn::DespawnDelay).Method("DespawnMe", &DelayedSelfDespawn::DespawnMe);
}

void DelayedSelfDespawn::Activate() {
    if (DespawnDelay > 0)
        Schedule("DespawnMe", DespawnDelay);
    else
        DespawnMe();
}

void DelayedSelfDespawn::DespawnMe() {
    if (Owner().IsDestroyed()) return;
    Engine::World::Current().System<Engine::ObjectPool>().Despawn(Owner());
}

// Without this, a 5 s timer on an object returned after 2 s could despawn it again in its next
// use.
void DelayedSelfDespawn::OnDespawned() { CancelScheduled("DespawnMe"); }

}  // namespace KorVane::Behaviour
