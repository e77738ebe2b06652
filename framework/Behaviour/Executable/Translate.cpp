/*
 * Once active, shifts a node's local position every frame.
 */
#include "framework/Behaviour/Executable/Translate.h"

#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(Translate) { type.Field("Velocity", &Translate::Velocity); }

void Translate::OnUpdate() {
    if (!active_) return;
    // The offset follows the parent's axes; the node's own rotation doesn't steer it.
    Node().SetLocalPosition(Node().LocalPosition() + Velocity * Engine::Time::DeltaTime());
}

}  // namespace KorVane::Behaviour
