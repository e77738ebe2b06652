#pragma once
#include <span>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Small vector operations used all over the game. Random draws come from the engine's global
// generator, one per component in the order x, y, z, so seeded levels stay reproducible.
class VectorExtensions {
public:
    static Engine::Vector2 xy(Engine::Vector3 v) { return {v.x, v.y}; }
    static Engine::Vector2 xz(Engine::Vector3 v) { return {v.x, v.z}; }
    static Engine::Vector2 yz(Engine::Vector3 v) { return {v.y, v.z}; }
    // The two components placed as named, the third 0.
    static Engine::Vector3 xy(Engine::Vector2 v) { return {v.x, v.y, 0}; }
    static Engine::Vector3 xz(Engine::Vector2 v) { return {v.x, 0, v.y}; }
    static Engine::Vector3 yz(Engine::Vector2 v) { return {0, v.x, v.y}; }

    // Counter-clockwise.
    static Engine::Vector2 Rotate(Engine::Vector2 v, float degrees);
    static Engine::Vector2 RotateRad(Engine::Vector2 v, float radians);
    static Engine::Vector2 orthogonal(Engine::Vector2 v) { return {v.y, -v.x}; }

    // Unsigned degrees; 0 when either vector is (nearly) zero.
    static float Angle(Engine::Vector2 v, Engine::Vector2 referenceVector);
    static float Angle(Engine::Vector3 v, Engine::Vector3 referenceVector);
    // Positive counter-clockwise.
    static float SignedAngle(Engine::Vector2 v, Engine::Vector2 referenceVector);

    // An axis of length <= 1e-5 counts as the zero vector.
    static Engine::Vector2 NearestPointOnAxis(Engine::Vector2 axisDirection, Engine::Vector2 point,
                                              bool isNormalized = false);
    static Engine::Vector3 NearestPointOnAxis(Engine::Vector3 axisDirection, Engine::Vector3 point,
                                              bool isNormalized = false);
    static Engine::Vector2 NearestPointOnLine(Engine::Vector2 lineDirection, Engine::Vector2 point,
                                              Engine::Vector2 pointOnLine, bool isNormalized = false);
    static Engine::Vector3 NearestPointOnLine(Engine::Vector3 lineDirection, Engine::Vector3 point,
                                              Engine::Vector3 pointOnLine, bool isNormalized = false);

    // Each component plus / times its own draw in [min, max] (bounds taken in either order).
    static Engine::Vector2 AddRandom(Engine::Vector2 v, float min, float max);
    static Engine::Vector3 AddRandom(Engine::Vector3 v, float min, float max);
    static Engine::Vector2 Randomize(Engine::Vector2 v, float min, float max);
    static Engine::Vector3 Randomize(Engine::Vector3 v, float min, float max);
    // Every component times one draw in [0, 1].
    static Engine::Vector2 Randomize(Engine::Vector2 v);
    static Engine::Vector3 Randomize(Engine::Vector3 v);
    // Rotated by a random angle in [-maxRotation/2, maxRotation/2] degrees.
    static Engine::Vector2 RandomRotation(Engine::Vector2 v, float maxRotation = 360);

    static float SqrDistance(Engine::Vector2 from, Engine::Vector2 to) { return (to - from).SqrMagnitude(); }
    static float SqrDistance(Engine::Vector3 from, Engine::Vector3 to) { return (to - from).SqrMagnitude(); }
    static float Distance(Engine::Vector2 from, Engine::Vector2 to) { return (to - from).Magnitude(); }
    static float Distance(Engine::Vector3 from, Engine::Vector3 to) { return (to - from).Magnitude(); }

    // A component divided by exactly 0 becomes the largest finite float, whatever its dividend.
    static Engine::Vector2 DivideBy(Engine::Vector2 v, Engine::Vector2 other);
    static Engine::Vector3 DivideBy(Engine::Vector3 v, Engine::Vector3 other);
    static Engine::Vector2 Multiply(Engine::Vector2 v, Engine::Vector2 other) { return {v.x * other.x, v.y * other.y}; }
    static Engine::Vector3 Multiply(Engine::Vector3 v, Engine::Vector3 other) {
        return {v.x * other.x, v.y * other.y, v.z * other.z};
    }
    static Engine::Vector2 Add(Engine::Vector2 v, float s) { return {v.x + s, v.y + s}; }
    static Engine::Vector3 Add(Engine::Vector3 v, float s) { return {v.x + s, v.y + s, v.z + s}; }
    static Engine::Vector2 Sub(Engine::Vector2 v, float s) { return {v.x - s, v.y - s}; }
    static Engine::Vector3 Sub(Engine::Vector3 v, float s) { return {v.x - s, v.y - s, v.z - s}; }

    static Engine::Vector2 Clamp(Engine::Vector2 v, float min, float max);
    static Engine::Vector3 Clamp(Engine::Vector3 v, float min, float max);
    static Engine::Vector2 Clamp(Engine::Vector2 v, Engine::Vector2 min, Engine::Vector2 max);
    static Engine::Vector3 Clamp(Engine::Vector3 v, Engine::Vector3 min, Engine::Vector3 max);

    // Component-wise; an empty array gives the zero vector.
    static Engine::Vector2 Min(std::span<const Engine::Vector2> values);
    static Engine::Vector3 Min(std::span<const Engine::Vector3> values);
    static Engine::Vector2 Max(std::span<const Engine::Vector2> values);
    static Engine::Vector3 Max(std::span<const Engine::Vector3> values);

    // Strict on every component.
    static bool IsLessThan(Engine::Vector2 lhs, Engine::Vector2 rhs) { return lhs.x < rhs.x && lhs.y < rhs.y; }
    static bool IsLessThan(Engine::Vector3 lhs, Engine::Vector3 rhs) {
        return lhs.x < rhs.x && lhs.y < rhs.y && lhs.z < rhs.z;
    }
    static bool IsGreaterThan(Engine::Vector2 lhs, Engine::Vector2 rhs) { return lhs.x > rhs.x && lhs.y > rhs.y; }
    static bool IsGreaterThan(Engine::Vector3 lhs, Engine::Vector3 rhs) {
        return lhs.x > rhs.x && lhs.y > rhs.y && lhs.z > rhs.z;
    }
};
