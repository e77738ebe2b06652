/*
 * Holds the weight common to rig constraints, exposes it as a field and keeps values set from code
 * within [0, 1].
 */
#include "engine/animation/RigConstraint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Engine {

BRAKMOR_REFLECT(RigConstraint) { RigConstraint::DeclareFields(type); }

void RigConstraint::DeclareFields(TypeBuilder<RigConstraint>& type) { type.Field("Weight", &RigConstraint::weight_); }

void RigConstraint::SetWeight(float weight) {
    // std::clamp would let a NaN through, since its comparisons are false; infinities are refused
    // here too.
    if (!std::isfinite(weight)) {
        Log::Warning(GetType().name + " on '" + Owner().Name() + "': weight is not a number; kept");
        return;
    }
    weight_ = std::clamp(weight, 0.0f, 1.0f);
}

}  // namespace Engine
