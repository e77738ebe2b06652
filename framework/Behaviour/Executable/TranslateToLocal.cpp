/*
 * Eases a node's local position from where it stood at activation to a fixed point.
 */
#include "framework/Behaviour/Executable/TranslateToLocal.h"

#include "engine/core/SceneNode.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(TranslateToLocal) {
    type.Field("TargetLocalPosition", &TranslateToLocal::TargetLocalPosition)
        .Field("EaseType", &TranslateToLocal::EaseType);
}

void TranslateToLocal::Activate() {
    start_ = Node().LocalPosition();
    // Copied here, so changing TargetLocalPosition during a run has no effect until the next
    // activation.
    end_ = TargetLocalPosition;
    ExecutableWithTimer::Activate();
}

void TranslateToLocal::CalculateUpdate(float percent) {
    Node().SetLocalPosition(Helpers::Easing::Ease(start_, end_, percent, EaseType));
}

}  // namespace KorVane::Behaviour
