/*
 * Eases a node's world position from where it stood at activation towards another object.
 */
#include "framework/Behaviour/Executable/TranslateTo.h"

#include "engine/core/SceneNode.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(TranslateTo) {
    type.Field("Destination", &TranslateTo::Destination).Field("EaseType", &TranslateTo::EaseType);
}

void TranslateTo::Activate() {
    start_ = Node().Position();
    ExecutableWithTimer::Activate();
}

void TranslateTo::CalculateUpdate(float percent) {
    if (!Destination) return;
    // The goal is read at each update, so a moving Destination is tracked to its current place.
    Node().SetPosition(Helpers::Easing::Ease(start_, Destination->Node().Position(), percent, EaseType));
}

}  // namespace KorVane::Behaviour
