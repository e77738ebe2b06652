/*
 * Damps Euler angles one axis at a time; the caller keeps velocity between calls.
 */
#include "framework/CameraUtils/CameraUtilities.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"

namespace KorVane::CameraUtils {

Engine::Vector3 CameraUtilities::SmoothDampEuler(Engine::Vector3 current, Engine::Vector3 target,
                                                 Engine::Vector3& velocity, float smoothTime) {
    Engine::Vector3 result;
    for (int i = 0; i < 3; ++i) {
        float d = Engine::Math::Repeat(target[i] - current[i], 360.0f);
        // From 350 to 10 the difference wraps to 20, so the goal is 370; from 10 to 350 it is 340,
        // then -20. Results can therefore leave 0 to 360.
        if (d > 180) d -= 360;
        result[i] =
            Engine::Math::SmoothDamp(current[i], current[i] + d, velocity[i], smoothTime, Engine::Time::DeltaTime());
    }
    return result;
}

}  // namespace KorVane::CameraUtils
