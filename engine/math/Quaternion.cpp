/*
 * Builds, blends and takes apart rotations held as quaternions. Products apply the right-hand
 * factor first, which Euler and EulerAngles both depend on. Since q and -q are the same rotation,
 * the blends and Angle allow for either sign. LookRotation, FromToRotation and the blends end in a
 * normalised result, because rotating a vector assumes unit length.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"

namespace Engine {

namespace {
constexpr float DEG_TO_RAD = 0.017453292f;
constexpr float RAD_TO_DEG = 57.29578f;

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 and the next line makes it 330.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative value plus 360 can round to exactly 360, which must become 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const Quaternion qx = AngleAxis(xDeg, Vector3::Right());
    const Quaternion qy = AngleAxis(yDeg, Vector3::Up());
    const Quaternion qz = AngleAxis(zDeg, Vector3::Forward());
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0) return Identity();
    // A quaternion stores half the angle: 90 degrees about up gives y = w = sin 45, about 0.707.
    const float half = degrees * DEG_TO_RAD * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0) return Identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.SqrMagnitude() < 1e-12f) {
        // Looking straight along up: pick any perpendicular right axis.
        r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::Up() : Vector3::Forward(), f);
    }
    // The cross product shortens as up nears f, so r needs scaling; u is then unit length because
    // f and r are perpendicular units.
    r = r.Normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch first finds a component large enough to divide by; s is four times that
    // component. Facing (0, 0, -1) with up (0, 1, 0) gives trace -1 and m11 largest, so s = 4 and
    // q = (0, 1, 0, 0).
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized(), b = to.Normalized();
    const float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return Identity();
    // Opposite directions leave both the cross product and 1 + d near zero, so make a half turn
    // about an axis perpendicular to a. Crossing with Right supplies it unless a lies along Right,
    // and then Up does.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The full angle's sin and 1 + cos are in the same ratio as the half angle's sin and cos, so
    // normalising is enough. At 90 degrees both are 1, a half angle of 45.
    return Quaternion{c.x, c.y, c.z, 1 + d}.Normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // Negating b keeps its rotation but makes the blend take the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // sin(theta) nears zero here and would spoil the division below, so blend linearly and
    // normalise.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .Normalized();
    }
    const float theta = Engine::Math::Acos(std::clamp(d, -1.0f, 1.0f));
    const float s = std::sin(theta);
    // t = 0 gives weights 1 and 0, t = 1 gives 0 and 1; values outside that range continue along
    // the arc.
    const float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // The dot product is the cosine of half the angle, hence * 2. Angles under about 0.16 degrees
    // report 0, which makes RotateTowards snap to its target.
    return d > 0.999999f ? 0.0f : Engine::Math::Acos(d) * 2 * RAD_TO_DEG;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0) return to;
    // 30 of 90 degrees gives t = 1/3; the cap at 1 prevents passing the target, which
    // SlerpUnclamped would allow.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Y * X * Z.
    const float sinX = std::clamp(2 * (w * x - y * z), -1.0f, 1.0f);
    float ex, ey, ez;
    // Near 90 degrees of X, the Y and Z turns share an axis and cannot be told apart, so Z is set
    // to 0 and Y takes the whole turn.
    if (std::fabs(sinX) > 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = Engine::Math::Atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z)) * RAD_TO_DEG;
        ez = 0;
    } else {
        ex = Engine::Math::Asin(sinX) * RAD_TO_DEG;
        ey = Engine::Math::Atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y)) * RAD_TO_DEG;
        ez = Engine::Math::Atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)) * RAD_TO_DEG;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quaternion Quaternion::Normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    // A near-zero length has no usable direction, so it falls back to no rotation.
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    // Shortened form of q * v * inverse(q) using two cross products; it holds for unit
    // quaternions.
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

}  // namespace Engine
