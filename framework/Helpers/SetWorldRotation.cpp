/*
 * Converts the Euler angles to a quaternion once at start and writes it to the node after each
 * update, overriding rotation inherited from a parent. Changing WorldTargetRotation after OnStart
 * has no effect.
 */
#include "framework/Helpers/SetWorldRotation.h"

#include "engine/core/SceneNode.h"

namespace KorVane::Helpers {

BRAKMOR_REFLECT(SetWorldRotation) { type.Field("WorldTargetRotation", &SetWorldRotation::WorldTargetRotation); }

void SetWorldRotation::OnStart() { calculatedRotation = Engine::Quaternion::Euler(WorldTargetRotation); }

void SetWorldRotation::OnAfterUpdate() { Node().SetRotation(calculatedRotation); }

}  // namespace KorVane::Helpers
