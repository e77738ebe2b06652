/*
 * Registers Mask for reflection, with its ShowMaskGraphic switch as a field.
 */
#include "engine/ui/Mask.h"

namespace Engine {

BRAKMOR_REFLECT(Mask) { type.Field("ShowMaskGraphic", &Mask::ShowMaskGraphic); }

}  // namespace Engine
