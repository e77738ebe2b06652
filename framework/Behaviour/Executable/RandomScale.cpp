/*
 * Adds a separately drawn amount to each axis of the current local scale, so repeated activations
 * add up: from scale 1, bounds of -0.1 and 0.2 give 0.9 to 1.2 the first time.
 */
#include "framework/Behaviour/Executable/RandomScale.h"

#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(RandomScale) {
    type.Field("MinRandomScaleAmount", &RandomScale::MinRandomScaleAmount)
        .Field("MaxRandomScaleAmount", &RandomScale::MaxRandomScaleAmount);
}

void RandomScale::Activate() {
    const Engine::Vector3& lo = MinRandomScaleAmount;
    const Engine::Vector3& hi = MaxRandomScaleAmount;
    const Engine::Vector3 delta{Engine::Random::Range(lo.x, hi.x), Engine::Random::Range(lo.y, hi.y),
                                Engine::Random::Range(lo.z, hi.z)};
    Node().SetLocalScale(Node().LocalScale() + delta);
}

}  // namespace KorVane::Behaviour
