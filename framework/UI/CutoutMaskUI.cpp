/*
 * Supplies the reflection body for an image drawn outside its mask.
 */
#include "framework/UI/CutoutMaskUI.h"

namespace KorVane::UI {

BRAKMOR_REFLECT(CutoutMaskUI) {}

}  // namespace KorVane::UI
