/*
 * Aims one bone at a target by laying a limited, weighted turn in world space over the rotation
 * the bone has when Solve runs.
 */
#include "engine/animation/LookAtConstraint.h"

#include "engine/animation/RigMath.h"
#include "engine/core/SceneObject.h"

namespace Engine {

BRAKMOR_REFLECT(LookAtConstraint) {
    type.Field("Bone", &LookAtConstraint::bone_)
        .Field("Target", &LookAtConstraint::target_)
        .Field("Axis", &LookAtConstraint::axis_)
        .Field("Limit", &LookAtConstraint::limit_);
}

void LookAtConstraint::Solve(float weight) {
    SceneObject* bone = bone_.Get();
    SceneObject* target = target_.Get();
    if (!bone || !target) return;
    SceneNode& n = bone->Node();
    const Quaternion rotation = n.Rotation();
    // The limit is measured from that present direction: limit 80, weight 0.5 and a target 100
    // degrees away give a 40 degree turn.
    const Quaternion turn =
        RigMath::TurnTowards(rotation * axis_.Normalized(), target->Node().Position() - n.Position(), limit_, weight);
    n.SetRotation(turn * rotation);
}

}  // namespace Engine
