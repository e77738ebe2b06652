/*
 * Plays a camera shake preset on activation, or does nothing when none is set.
 */
#include "framework/Behaviour/Executable/ShakeCamera.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(ShakeCamera) { type.Field("ShakePreset", &ShakeCamera::ShakePreset); }

void ShakeCamera::Activate() {
    if (ShakePreset) ShakePreset->Shake();
}

}  // namespace KorVane::Behaviour
