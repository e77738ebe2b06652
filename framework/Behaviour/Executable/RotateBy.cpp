/*
 * Eases a node's local rotation from its pose at activation to that pose turned by a set offset.
 */
#include "framework/Behaviour/Executable/RotateBy.h"

#include "engine/core/SceneNode.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(RotateBy) { type.Field("Rotation", &RotateBy::Rotation).Field("EaseType", &RotateBy::EaseType); }

void RotateBy::Activate() {
    // Taken anew on each activation, so a second run turns further.
    start_ = Node().LocalRotation();
    end_ = start_ * Engine::Quaternion::Euler(Rotation);
    ExecutableWithTimer::Activate();
}

void RotateBy::CalculateUpdate(float percent) {
    Node().SetLocalRotation(Helpers::Easing::Ease(start_, end_, percent, EaseType));
}

}  // namespace KorVane::Behaviour
