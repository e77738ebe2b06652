/*
 * Reads single angles out of the engine's Euler conversion, taking x as pitch, y as yaw and z as
 * roll.
 */
#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

// Euler angles of a rotation in degrees, each in [0, 360).
class QuaternionExtensions {
public:
    static float Pitch(const Engine::Quaternion& q) { return q.EulerAngles().x; }
    static float Yaw(const Engine::Quaternion& q) { return q.EulerAngles().y; }
    static float Roll(const Engine::Quaternion& q) { return q.EulerAngles().z; }
    static Engine::Vector2 PitchYaw(const Engine::Quaternion& q) {
        // Converted once, so both angles come from the same result.
        const Engine::Vector3 e = q.EulerAngles();
        return {e.x, e.y};
    }
};
