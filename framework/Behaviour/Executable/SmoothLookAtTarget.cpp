/*
 * Supplies the rotation that SmoothTurn steers towards: facing an object or a fixed world point.
 */
#include "framework/Behaviour/Executable/SmoothLookAtTarget.h"

#include "engine/core/SceneNode.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(SmoothLookAtTarget) {
    type.Field("Target", &SmoothLookAtTarget::Target)
        .Field("TargetPosition", &SmoothLookAtTarget::TargetPosition)
        .Field("Up", &SmoothLookAtTarget::Up);
}

Engine::Quaternion SmoothLookAtTarget::WantedRotation() const {
    const Engine::Vector3 point = Target ? Target->Node().Position() : TargetPosition;
    const Engine::Vector3 direction = point - Node().Position();
    // A target within about 0.000001 units gives no usable direction, so the current rotation is
    // returned and no turn is asked for.
    if (direction.SqrMagnitude() <= 1e-12f) return Node().Rotation();
    return Engine::Quaternion::LookRotation(direction, Up);
}

}  // namespace KorVane::Behaviour
