/*
 * Turns a chain of bones until one node's axis points at a target. Solve notes the animated world
 * rotations, spreads the turn over the chain, lets the last bone remove the remaining error, and
 * finally blends back towards the animated pose by weight.
 */
#include "engine/animation/AimConstraint.h"

#include "engine/animation/RigMath.h"
#include "engine/core/SceneObject.h"

namespace Engine {

BRAKMOR_REFLECT(AimConstraint) {
    type.Field("Bones", &AimConstraint::bones_)
        .Field("AimNode", &AimConstraint::aimNode_)
        .Field("Target", &AimConstraint::target_)
        .Field("Axis", &AimConstraint::axis_)
        .Field("Limit", &AimConstraint::limit_);
}

void AimConstraint::SetBones(std::vector<SceneObject*> bones) { bones_.assign(bones.begin(), bones.end()); }

void AimConstraint::Solve(float weight) {
    SceneObject* target = target_.Get();
    SceneObject* aim = aimNode_ ? aimNode_.Get() : (bones_.empty() ? nullptr : bones_.back().Get());
    if (!target || !aim) return;
    for (const auto& b : bones_)
        if (!b) return;
    SceneNode& aimNode = aim->Node();
    const Vector3 axis = axis_.Normalized();
    const Vector3 goal = target->Node().Position();
    // Where the aim may turn to: the target's direction, or as near to it as the limit allows.
    const Vector3 forward = aimNode.Rotation() * axis;
    const Vector3 wanted = goal - aimNode.Position();
    // Measured once, before a bone moves. Past the limit the aim goes to a fixed direction;
    // otherwise the direction is recomputed per bone, since turning a bone can move the aim node.
    const bool limited = Vector3::Angle(forward, wanted) > limit_;
    const Vector3 clamped = RigMath::TurnTowards(forward, wanted, limit_, 1) * forward;

    animated_.clear();
    for (const auto& b : bones_) animated_.push_back(b->Node().Rotation());
    const size_t n = bones_.size();
    // One pass of shares, then the last bone corrects what moving its parents changed.
    for (size_t pass = 0; pass < 2; ++pass) {
        // With no bones n - 1 wraps to the largest size_t, so the second pass does not run either.
        for (size_t i = pass == 0 ? 0 : n - 1; i < n; ++i) {
            SceneNode& bone = bones_[i]->Node();
            const Vector3 f = aimNode.Rotation() * axis;
            const Vector3 d = limited ? clamped : goal - aimNode.Position();
            // Three bones take 1/3, 1/2 and 1 of what is left, which is a third of the whole turn
            // each.
            const float share = pass == 0 ? 1.0f / static_cast<float>(n - i) : 1.0f;
            bone.SetRotation(RigMath::TurnTowards(f, d, 180, share) * bone.Rotation());
        }
    }
    if (weight >= 1) return;
    solved_.clear();
    for (const auto& b : bones_) solved_.push_back(b->Node().Rotation());
    // Written in chain order, root first, because setting a parent's rotation afterwards would
    // carry its children along.
    for (size_t i = 0; i < n; ++i) bones_[i]->Node().SetRotation(Quaternion::Slerp(animated_[i], solved_[i], weight));
}

}  // namespace Engine
