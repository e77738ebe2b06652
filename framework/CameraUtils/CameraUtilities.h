#pragma once
#include "engine/math/Vector3.h"

namespace KorVane::CameraUtils {

class CameraUtilities {
public:
    static Engine::Vector3 MultiplyVectors(Engine::Vector3 v, Engine::Vector3 w) {
        return Engine::Vector3::Scale(v, w);
    }
    // Per axis, smooth damping along the shorter arc towards target (degrees), on scaled time.
    static Engine::Vector3 SmoothDampEuler(Engine::Vector3 current, Engine::Vector3 target, Engine::Vector3& velocity,
                                           float smoothTime);
};

}  // namespace KorVane::CameraUtils
