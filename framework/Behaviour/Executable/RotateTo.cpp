/*
 * Eases a node's world rotation from its pose at activation towards another object's.
 */
#include "framework/Behaviour/Executable/RotateTo.h"

#include "engine/core/SceneNode.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(RotateTo) { type.Field("Destination", &RotateTo::Destination).Field("EaseType", &RotateTo::EaseType); }

void RotateTo::Activate() {
    start_ = Node().Rotation();
    ExecutableWithTimer::Activate();
}

void RotateTo::CalculateUpdate(float percent) {
    if (!Destination) return;
    // The goal is read at each update, so a turning Destination is tracked.
    Node().SetRotation(Helpers::Easing::Ease(start_, Destination->Node().Rotation(), percent, EaseType));
}

}  // namespace KorVane::Behaviour
