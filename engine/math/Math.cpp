/*
 * Works out angle differences, stepped and eased moves, tolerant comparison and damped smoothing.
 * LerpAngle takes its arc from DeltaAngle, and both SmoothDamp overloads share DampingFactor.
 * SmoothDamp keeps no state of its own: the caller passes the same velocity back on the next step.
 */
#include "engine/math/Math.h"

#include <algorithm>

namespace Engine {

float Math::DeltaAngle(float current, float target) {
    // From 350 to 10 the raw -340 wraps to 20; from 10 to 350 the 340 stays and becomes -20 below.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Math::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Math::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Math::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Math::Approximately(float a, float b) {
    // The tolerance scales with the larger magnitude; the floor keeps the strict < true for two
    // zeros.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}

namespace {
// exp(-x) by its cubic approximation, as the standard damping form uses.
float DampingFactor(float omega, float deltaTime) {
    const float x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}
}  // namespace

float Math::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                       float maxSpeed) {
    // Keeps omega finite for a zero or negative smoothTime.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = DampingFactor(omega, deltaTime);
    const float maxChange = maxSpeed * smoothTime;
    // Limits speed by pulling the target closer: 0 towards 10 with smoothTime 1 and maxSpeed 2
    // aims at 2 this step.
    const float change = Clamp(current - target, -maxChange, maxChange);
    // Kept because target is about to be replaced by the limited one.
    const float goal = target;
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the goal.
    if ((goal - current > 0.0f) == (output > goal)) {
        // Arrived: at rest, also when deltaTime is 0 (no 0/0 velocity).
        output = goal;
        velocity = 0.0f;
    }
    return output;
}

Vector3 Math::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                         float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = DampingFactor(omega, deltaTime);
    const Vector3 goal = target;
    // Limits the length of the offset, not each axis, so the direction is kept.
    const Vector3 change = Vector3::ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = target + (change + temp) * decay;
    // A positive dot means output lies beyond goal as seen from current.
    if (Vector3::Dot(goal - current, output - goal) > 0.0f) {
        output = goal;
        velocity = Vector3::Zero();
    }
    return output;
}

}  // namespace Engine
