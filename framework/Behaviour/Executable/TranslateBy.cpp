/*
 * Eases a node's local position from where it stood at activation to that point plus an offset.
 */
#include "framework/Behaviour/Executable/TranslateBy.h"

#include "engine/core/SceneNode.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(TranslateBy) {
    type.Field("Translation", &TranslateBy::Translation).Field("EaseType", &TranslateBy::EaseType);
}

void TranslateBy::Activate() {
    // Taken anew on each activation, so a second run moves further.
    start_ = Node().LocalPosition();
    end_ = start_ + Translation;
    ExecutableWithTimer::Activate();
}

void TranslateBy::CalculateUpdate(float percent) {
    Node().SetLocalPosition(Helpers::Easing::Ease(start_, end_, percent, EaseType));
}

}  // namespace KorVane::Behaviour
