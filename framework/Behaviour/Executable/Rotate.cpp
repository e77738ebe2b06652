/*
 * Once active, adds a small turn to the node's local rotation every frame.
 */
#include "framework/Behaviour/Executable/Rotate.h"

#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(Rotate) { type.Field("AngularVelocity", &Rotate::AngularVelocity); }

void Rotate::OnUpdate() {
    if (!active_) return;
    // Frame time keeps the speed steady: 90 degrees per second over 0.02 s adds 1.8.
    Node().SetLocalRotation(Node().LocalRotation() *
                            Engine::Quaternion::Euler(AngularVelocity * Engine::Time::DeltaTime()));
}

}  // namespace KorVane::Behaviour
