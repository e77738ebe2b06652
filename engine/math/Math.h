#pragma once
#include <cmath>
#include <limits>

#include "engine/math/Vector3.h"

namespace Engine {

// Scalar helpers. Angles in degrees. Everything is single precision so results match
// across architectures (the build disables fused multiply-add contraction).
struct Math {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // Smallest positive float; the floor of Approximately's tolerance.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    // 1 for zero and positive values.
    static constexpr float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
    // t wrapped into [0, length).
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    // t bounced back and forth in [0, length].
    static float PingPong(float t, float length) { return length - std::fabs(Repeat(t, length * 2) - length); }
    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // Lerp along the shorter arc; t clamped to [0, 1].
    static float LerpAngle(float a, float b, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    // Hermite ease between from and to; t clamped to [0, 1].
    static float SmoothStep(float from, float to, float t);
    static bool Approximately(float a, float b);

    // The C library's float versions of these round differently on x86-64 and arm64 while its
    // double versions agree, so everything that feeds the simulation calls these.
    static float Acos(float v) { return static_cast<float>(std::acos(static_cast<double>(v))); }
    static float Asin(float v) { return static_cast<float>(std::asin(static_cast<double>(v))); }
    static float Atan(float v) { return static_cast<float>(std::atan(static_cast<double>(v))); }
    static float Atan2(float y, float x) {
        return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
    }
    static float Tan(float v) { return static_cast<float>(std::tan(static_cast<double>(v))); }

    // Critically damped spring towards target reaching it in about smoothTime seconds.
    // velocity is the caller's state; deltaTime is passed explicitly (usually the scaled
    // frame time), and a zero deltaTime leaves current unchanged.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = Infinity);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                              float maxSpeed = Infinity);
};

}  // namespace Engine
