/*
 * Draws a turn for each axis on its own and combines it with the current local rotation, so
 * activations add up: with both bounds at 90 for y and 0 elsewhere, two of them turn the object by
 * 180 degrees.
 */
#include "framework/Behaviour/Executable/RandomRotation.h"

#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(RandomRotation) {
    type.Field("MinRandomRotationAmount", &RandomRotation::MinRandomRotationAmount)
        .Field("MaxRandomRotationAmount", &RandomRotation::MaxRandomRotationAmount);
}

void RandomRotation::Activate() {
    const Engine::Vector3& lo = MinRandomRotationAmount;
    const Engine::Vector3& hi = MaxRandomRotationAmount;
    const Engine::Vector3 euler{Engine::Random::Range(lo.x, hi.x), Engine::Random::Range(lo.y, hi.y),
                                Engine::Random::Range(lo.z, hi.z)};
    Node().SetLocalRotation(Node().LocalRotation() * Engine::Quaternion::Euler(euler));
}

}  // namespace KorVane::Behaviour
