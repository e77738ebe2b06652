/*
 * Eases a node's local scale from its value at activation to a fixed one.
 */
#include "framework/Behaviour/Executable/ScaleToLocal.h"

#include "engine/core/SceneNode.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(ScaleToLocal) {
    type.Field("TargetScale", &ScaleToLocal::TargetScale).Field("EaseType", &ScaleToLocal::EaseType);
}

void ScaleToLocal::Activate() {
    start_ = Node().LocalScale();
    // Copied here, so changing TargetScale during a run has no effect until the next activation.
    end_ = TargetScale;
    ExecutableWithTimer::Activate();
}

void ScaleToLocal::CalculateUpdate(float percent) {
    Node().SetLocalScale(Helpers::Easing::Ease(start_, end_, percent, EaseType));
}

}  // namespace KorVane::Behaviour
