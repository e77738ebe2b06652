/*
 * Registers the fields of a smooth turn whose goal is a rotation, not a point.
 */
#include "framework/Behaviour/Executable/SmoothRotateToTarget.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(SmoothRotateToTarget) {
    type.Field("Target", &SmoothRotateToTarget::Target).Field("TargetRotation", &SmoothRotateToTarget::TargetRotation);
}

}  // namespace KorVane::Behaviour
