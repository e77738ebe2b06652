/*
 * Eases a node's local scale from its value at activation to that value plus an offset.
 */
#include "framework/Behaviour/Executable/ScaleBy.h"

#include "engine/core/SceneNode.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(ScaleBy) { type.Field("DeltaScale", &ScaleBy::DeltaScale).Field("EaseType", &ScaleBy::EaseType); }

void ScaleBy::Activate() {
    start_ = Node().LocalScale();
    // A sum, not a product: scale 2 with delta 1 ends at 3.
    end_ = start_ + DeltaScale;
    ExecutableWithTimer::Activate();
}

void ScaleBy::CalculateUpdate(float percent) {
    Node().SetLocalScale(Helpers::Easing::Ease(start_, end_, percent, EaseType));
}

}  // namespace KorVane::Behaviour
