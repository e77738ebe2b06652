/*
 * Eases a node's local rotation from its pose at activation to fixed Euler angles.
 */
#include "framework/Behaviour/Executable/RotateToLocal.h"

#include "engine/core/SceneNode.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(RotateToLocal) {
    type.Field("TargetRotation", &RotateToLocal::TargetRotation).Field("EaseType", &RotateToLocal::EaseType);
}

void RotateToLocal::Activate() {
    start_ = Node().LocalRotation();
    // Replaces the rotation instead of adding to it, so activating again ends at the same pose.
    end_ = Engine::Quaternion::Euler(TargetRotation);
    ExecutableWithTimer::Activate();
}

void RotateToLocal::CalculateUpdate(float percent) {
    Node().SetLocalRotation(Helpers::Easing::Ease(start_, end_, percent, EaseType));
}

}  // namespace KorVane::Behaviour
