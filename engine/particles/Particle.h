#pragma once
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

// One live particle. Position and velocity are in the system's simulation space (its node's
// local space, or world space). Rotation is Euler degrees; the 2D rotation is its z.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    Vector3 rotation3D;
    float startSize = 1;
    Color startColor = Color::White();
    float startLifetime = 1;
    float remainingLifetime = 1;
    uint32_t randomSeed = 0;

    float Rotation() const { return rotation3D.z; }
    void SetRotation(float degrees) { rotation3D.z = degrees; }
    // 0 at birth, 1 at death.
    float NormalizedAge() const { return startLifetime > 0 ? 1.0f - remainingLifetime / startLifetime : 1.0f; }
    // The per-particle random blend for min-max curves and gradients, in [0, 1].
    float RandomBlend() const { return static_cast<float>(randomSeed) / 4294967295.0f; }
};

}  // namespace Engine
