/*
 * Solves a two-bone chain analytically, in world space. Solve first bends the chain so that its
 * tip is at the target's distance, then swings it onto the line to the target, then spins it about
 * that line towards the hint. Each step reads positions that the one before has changed, so their
 * order matters. Weight is applied last, by blending from the rotations saved at the start.
 */
#include "engine/animation/TwoBoneIKConstraint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"

namespace Engine {

BRAKMOR_REFLECT(TwoBoneIKConstraint) {
    type.Field("Root", &TwoBoneIKConstraint::root_)
        .Field("Mid", &TwoBoneIKConstraint::mid_)
        .Field("Tip", &TwoBoneIKConstraint::tip_)
        .Field("Target", &TwoBoneIKConstraint::target_)
        .Field("Hint", &TwoBoneIKConstraint::hint_)
        .Field("MatchRotation", &TwoBoneIKConstraint::matchRotation_);
}

void TwoBoneIKConstraint::SetBones(SceneObject* root, SceneObject* mid, SceneObject* tip) {
    root_ = root;
    mid_ = mid;
    tip_ = tip;
}

namespace {
constexpr float RadToDeg = 57.29578f;
float AngleBetween(Vector3 a, Vector3 b) {
    const float d = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    // A zero-length vector has no direction, so the angle counts as 0 instead of dividing by zero.
    return d > 1e-12f ? Engine::Math::Acos(std::clamp(Vector3::Dot(a, b) / d, -1.0f, 1.0f)) : 0.0f;
}
// Rounding can push a cosine just past 1, where the arc cosine is undefined.
float SafeAcos(float c) { return Engine::Math::Acos(std::clamp(c, -1.0f, 1.0f)); }
}  // namespace

void TwoBoneIKConstraint::Solve(float weight) {
    if (!root_ || !mid_ || !tip_ || !target_) return;
    SceneNode& root = root_->Node();
    SceneNode& mid = mid_->Node();
    SceneNode& tip = tip_->Node();
    const SceneNode& target = target_->Node();
    const Vector3 a = root.Position(), b = mid.Position(), c = tip.Position(), t = target.Position();
    const float lab = (b - a).Magnitude(), lcb = (c - b).Magnitude();
    // Both lengths are divisors in the cosine formulas below.
    if (lab < 1e-6f || lcb < 1e-6f) return;
    const Quaternion rootBefore = root.Rotation(), midBefore = mid.Rotation(), tipBefore = tip.Rotation();

    // Law of cosines: the angles at the root and the middle joint that put the tip at the
    // target's distance (clamped to what the chain can span).
    const float lat = std::clamp((t - a).Magnitude(), std::max(std::fabs(lab - lcb), 1e-5f), lab + lcb);
    const float rootNow = AngleBetween(c - a, b - a), midNow = AngleBetween(a - b, c - b);
    // Lengths 3 and 4 with the target at 5 give cosine 0.6 here, about 53 degrees, and 0 at the
    // middle joint, 90 degrees. A target at 10 is clamped to 7, which gives 0 and 180 degrees: a
    // straight chain.
    const float rootWanted = SafeAcos((lcb * lcb - lab * lab - lat * lat) / (-2 * lab * lat));
    const float midWanted = SafeAcos((lat * lat - lab * lab - lcb * lcb) / (-2 * lab * lcb));

    // Bend axis: the chain's own plane, else (straight chain) the plane towards the hint.
    Vector3 axis = Vector3::Cross(c - a, b - a);
    // The squared cross product equals both squared lengths times the squared sine of the bend, so
    // this threshold does not depend on the chain's size.
    if (axis.SqrMagnitude() < 1e-10f * lab * lab * lcb * lcb) {
        Vector3 side = hint_ ? hint_->Node().Position() - a : Vector3::Zero();
        // A missing hint, or one in line with the chain, spans no plane; the root's forward and
        // then its up direction stand in.
        if (Vector3::Cross(c - a, side).SqrMagnitude() < 1e-10f) side = root.Rotation() * Vector3::Forward();
        if (Vector3::Cross(c - a, side).SqrMagnitude() < 1e-10f) side = root.Rotation() * Vector3::Up();
        axis = Vector3::Cross(c - a, side);
    }
    axis = axis.Normalized();
    const Quaternion r0 = Quaternion::AngleAxis((rootWanted - rootNow) * RadToDeg, axis);
    const Quaternion r1 = Quaternion::AngleAxis((midWanted - midNow) * RadToDeg, axis);
    root.SetRotation(r0 * rootBefore);
    // These are world rotations, so the middle joint needs the root's turn as well as its own.
    mid.SetRotation(r0 * r1 * midBefore);

    // Swing the bent chain so that the tip lies on the line to the target.
    const Vector3 toTarget = t - a;
    // The bend set only the distance; the tip is read again here because the two rotations above
    // moved it.
    if (toTarget.SqrMagnitude() > 1e-12f)
        root.SetRotation(Quaternion::FromToRotation(tip.Position() - a, toTarget) * root.Rotation());

    // Turn the chain about that line so that the middle joint points at the hint.
    if (hint_ && toTarget.SqrMagnitude() > 1e-12f) {
        // Spinning about this line leaves the tip where it is and moves only the middle joint.
        const Vector3 line = toTarget.Normalized();
        const Vector3 elbow = Vector3::ProjectOnPlane(mid.Position() - a, line);
        const Vector3 wanted = Vector3::ProjectOnPlane(hint_->Node().Position() - a, line);
        // A straight chain or a hint on the line leaves almost no sideways part to measure an
        // angle from.
        if (elbow.SqrMagnitude() > 1e-10f && wanted.SqrMagnitude() > 1e-10f)
            root.SetRotation(Quaternion::AngleAxis(Vector3::SignedAngle(elbow, wanted, line), line) * root.Rotation());
    }

    if (weight < 1) {
        // Both are read before the root is blended, since turning the root also turns the joints
        // below it.
        const Quaternion rootSolved = root.Rotation(), midSolved = mid.Rotation();
        root.SetRotation(Quaternion::Slerp(rootBefore, rootSolved, weight));
        mid.SetRotation(Quaternion::Slerp(midBefore, midSolved, weight));
    }
    // Blends from the tip's rotation before the chain moved, so a partial weight does not include
    // the turn inherited from the joints above.
    if (matchRotation_) tip.SetRotation(Quaternion::Slerp(tipBefore, target.Rotation(), weight));
}

}  // namespace Engine
