/*
 * Applies a configured shadow distance through the graphics helper on activation.
 */
#include "framework/Behaviour/Executable/SetShadowDistance.h"

#include "framework/Helpers/GraphicsUtils.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(SetShadowDistance) { type.Field("ShadowDistance", &SetShadowDistance::ShadowDistance); }

// The setting isn't tied to this object, and nothing here restores the earlier value.
void SetShadowDistance::Activate() { Helpers::GraphicsUtils::SetShadowDistance(ShadowDistance); }

}  // namespace KorVane::Behaviour
