/*
 * Projects, measures, steps, limits and reflects vectors, with ProjectOnPlane built on Project and
 * SignedAngle on Angle.
 */
#include "engine/math/Vector3.h"

#include <algorithm>

#include "engine/math/Math.h"

namespace Engine {

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sqr = onNormal.SqrMagnitude();
    if (sqr < 1e-15f) return Zero();
    // Dividing by the squared length means onNormal need not be unit length.
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0;
    // Rounding can push the ratio just past 1, where Acos would give NaN.
    const float cosine = std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Engine::Math::Acos(cosine) * 57.29578f;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float angle = Angle(from, to);
    // A cross product pointing against axis makes the angle negative; a perpendicular one leaves
    // it positive.
    return Dot(axis, Cross(from, to)) < 0 ? -angle : angle;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 delta = target - current;
    const float distance = delta.Magnitude();
    // The zero test guards the division below when maxDelta is negative.
    if (distance <= maxDelta || distance == 0) return target;
    return current + delta / distance * maxDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    const float sqr = v.SqrMagnitude();
    if (sqr > maxLength * maxLength) return v * (maxLength / std::sqrt(sqr));
    return v;
}

Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    // Expects a unit normal: (1, -1, 0) against (0, 1, 0) has dot -1 and becomes (1, 1, 0).
    return direction - normal * (2 * Dot(direction, normal));
}

}  // namespace Engine
