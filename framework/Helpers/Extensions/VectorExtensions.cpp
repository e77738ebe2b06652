/*
 * Implements the vector helpers for two and three dimensions on top of a few file-local scalar
 * functions, so both sizes share the same edge-case rules. Angles go through AngleFrom, divisions
 * through Quotient, clamping through ClampComponent, and ranged random changes through Draw.
 * Vectors are taken by value and results returned, so no argument is changed. The random functions
 * do share state: they advance the engine's global generator, and changing the number or order of
 * their draws shifts the random values that follow.
 */
#include "framework/Helpers/Extensions/VectorExtensions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/math/Math.h"

using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float LARGEST = std::numeric_limits<float>::max();

// Catches exactly 0, negative zero included, and so avoids infinity and NaN from a zero divisor.
// The dividend's sign is lost: -6 / 0 gives +LARGEST.
float Quotient(float a, float b) { return b == 0.0f ? LARGEST : a / b; }

// The lower bound is tested first. With inverted bounds min = 8 and max = 2, a value of 5 becomes
// 8 and a value of 9 becomes 2. NaN fails both comparisons and passes through.
float ClampComponent(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }

// Draw in [lo, hi] with the bounds ordered first.
float Draw(float min, float max) { return Engine::Random::Range(std::min(min, max), std::max(min, max)); }

// Takes squared lengths so that one square root serves both vectors. For (1, 0) and (0, 2) the dot
// is 0 and the root 2, which gives 90 degrees.
float AngleFrom(float dot, float sqrA, float sqrB) {
    const float root = std::sqrt(sqrA * sqrB);
    // Avoids dividing by a vanishing product of lengths; two vectors of length 1e-8 already count
    // as zero here.
    if (root < 1e-15f) return 0.0f;
    // Rounding can push the quotient of parallel vectors slightly past 1, where the arc cosine
    // would be NaN, hence the clamp.
    return Engine::Math::Acos(Engine::Math::Clamp(dot / root, -1.0f, 1.0f)) * Engine::Math::Rad2Deg;
}

// Treats V as a plain row of floats: sizeof gives 2 components for Vector2 and 3 for Vector3, so V
// may hold nothing else. The result need not be one of the inputs: (1, 5) and (3, 2) give (1, 2).
template <class V>
V MinOf(std::span<const V> values) {
    // Must come first, since values[0] and subspan(1) are undefined on an empty span.
    if (values.empty()) return V{};
    V result = values[0];
    for (const V& v : values.subspan(1))
        for (int i = 0; i < static_cast<int>(sizeof(V) / sizeof(float)); ++i) result[i] = std::min(result[i], v[i]);
    return result;
}

template <class V>
V MaxOf(std::span<const V> values) {
    if (values.empty()) return V{};
    // Starting from the first element rather than zero keeps all-negative input right: (-3, -1)
    // and (-2, -4) give (-2, -1).
    V result = values[0];
    for (const V& v : values.subspan(1))
        for (int i = 0; i < static_cast<int>(sizeof(V) / sizeof(float)); ++i) result[i] = std::max(result[i], v[i]);
    return result;
}

}  // namespace

Vector2 VectorExtensions::Rotate(Vector2 v, float degrees) { return RotateRad(v, degrees * Engine::Math::Deg2Rad); }

// Both components are computed from the unrotated v. A quarter turn takes (1, 0) to (0, 1).
Vector2 VectorExtensions::RotateRad(Vector2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float VectorExtensions::Angle(Vector2 v, Vector2 referenceVector) {
    return AngleFrom(Vector2::Dot(v, referenceVector), v.SqrMagnitude(), referenceVector.SqrMagnitude());
}

float VectorExtensions::Angle(Vector3 v, Vector3 referenceVector) {
    return AngleFrom(Vector3::Dot(v, referenceVector), v.SqrMagnitude(), referenceVector.SqrMagnitude());
}

float VectorExtensions::SignedAngle(Vector2 v, Vector2 referenceVector) {
    const float angle = Angle(v, referenceVector);
    // The sign comes from the cross product of the reference with v. For v = (0, 1) and reference
    // (1, 0) it is 1, giving +90. A cross product of 0 counts as positive, so exactly opposite
    // vectors give +180.
    return v.y * referenceVector.x - v.x * referenceVector.y >= 0 ? angle : -angle;
}

// Projects the point on an axis through the origin: axis (2, 0) and point (3, 4) give (3, 0).
// Passing isNormalized for that same axis would give (12, 0), as the length enters twice.
Vector2 VectorExtensions::NearestPointOnAxis(Vector2 axisDirection, Vector2 point, bool isNormalized) {
    if (!isNormalized) axisDirection = axisDirection.Normalized();
    return axisDirection * Vector2::Dot(point, axisDirection);
}

Vector3 VectorExtensions::NearestPointOnAxis(Vector3 axisDirection, Vector3 point, bool isNormalized) {
    if (!isNormalized) axisDirection = axisDirection.Normalized();
    return axisDirection * Vector3::Dot(point, axisDirection);
}

// Moves the line to the origin, projects and moves back. With direction (1, 0) through (0, 1), the
// point (3, 4) has offset (3, 3) and lands on (3, 1). Reversing the direction changes nothing.
Vector2 VectorExtensions::NearestPointOnLine(Vector2 lineDirection, Vector2 point, Vector2 pointOnLine,
                                             bool isNormalized) {
    if (!isNormalized) lineDirection = lineDirection.Normalized();
    return pointOnLine + lineDirection * Vector2::Dot(point - pointOnLine, lineDirection);
}

Vector3 VectorExtensions::NearestPointOnLine(Vector3 lineDirection, Vector3 point, Vector3 pointOnLine,
                                             bool isNormalized) {
    if (!isNormalized) lineDirection = lineDirection.Normalized();
    return pointOnLine + lineDirection * Vector3::Dot(point - pointOnLine, lineDirection);
}

// Separate statements fix the order of the draws; as function arguments their order would be
// unspecified.
Vector2 VectorExtensions::AddRandom(Vector2 v, float min, float max) {
    v.x += Draw(min, max);
    v.y += Draw(min, max);
    return v;
}

Vector3 VectorExtensions::AddRandom(Vector3 v, float min, float max) {
    v.x += Draw(min, max);
    v.y += Draw(min, max);
    v.z += Draw(min, max);
    return v;
}

Vector2 VectorExtensions::Randomize(Vector2 v, float min, float max) {
    v.x *= Draw(min, max);
    v.y *= Draw(min, max);
    return v;
}

Vector3 VectorExtensions::Randomize(Vector3 v, float min, float max) {
    v.x *= Draw(min, max);
    v.y *= Draw(min, max);
    v.z *= Draw(min, max);
    return v;
}

// A single draw scales all components alike, so the direction is kept and the length shrinks. The
// overloads with bounds draw per component and can turn the vector.
Vector2 VectorExtensions::Randomize(Vector2 v) { return v * Engine::Random::Value(); }

Vector3 VectorExtensions::Randomize(Vector3 v) { return v * Engine::Random::Value(); }

Vector2 VectorExtensions::RandomRotation(Vector2 v, float maxRotation) {
    return Rotate(v, Engine::Random::Range(-maxRotation * 0.5f, maxRotation * 0.5f));
}

Vector2 VectorExtensions::DivideBy(Vector2 v, Vector2 other) {
    return {Quotient(v.x, other.x), Quotient(v.y, other.y)};
}

Vector3 VectorExtensions::DivideBy(Vector3 v, Vector3 other) {
    return {Quotient(v.x, other.x), Quotient(v.y, other.y), Quotient(v.z, other.z)};
}

Vector2 VectorExtensions::Clamp(Vector2 v, float min, float max) {
    return {ClampComponent(v.x, min, max), ClampComponent(v.y, min, max)};
}

Vector3 VectorExtensions::Clamp(Vector3 v, float min, float max) {
    return {ClampComponent(v.x, min, max), ClampComponent(v.y, min, max), ClampComponent(v.z, min, max)};
}

Vector2 VectorExtensions::Clamp(Vector2 v, Vector2 min, Vector2 max) {
    return {ClampComponent(v.x, min.x, max.x), ClampComponent(v.y, min.y, max.y)};
}

Vector3 VectorExtensions::Clamp(Vector3 v, Vector3 min, Vector3 max) {
    return {ClampComponent(v.x, min.x, max.x), ClampComponent(v.y, min.y, max.y), ClampComponent(v.z, min.z, max.z)};
}

Vector2 VectorExtensions::Min(std::span<const Vector2> values) { return MinOf(values); }
Vector3 VectorExtensions::Min(std::span<const Vector3> values) { return MinOf(values); }
Vector2 VectorExtensions::Max(std::span<const Vector2> values) { return MaxOf(values); }
Vector3 VectorExtensions::Max(std::span<const Vector3> values) { return MaxOf(values); }
