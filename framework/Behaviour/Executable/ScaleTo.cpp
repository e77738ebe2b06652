/*
 * Eases a node's world scale from its value at activation towards another object's current one.
 */
#include "framework/Behaviour/Executable/ScaleTo.h"

#include "engine/core/SceneNode.h"
#include "framework/Helpers/Extensions/SceneNodeExtensions.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(ScaleTo) { type.Field("Destination", &ScaleTo::Destination).Field("EaseType", &ScaleTo::EaseType); }

void ScaleTo::Activate() {
    start_ = Node().LossyScale();
    ExecutableWithTimer::Activate();
}

void ScaleTo::CalculateUpdate(float percent) {
    if (!Destination) return;
    // The eased value is a world scale, so it can't be stored as local: under a parent scaled 2,
    // world 4 is local 2.
    SceneNodeExtensions::SetWorldScale(
        Node(), Helpers::Easing::Ease(start_, Destination->Node().LossyScale(), percent, EaseType));
}

}  // namespace KorVane::Behaviour
