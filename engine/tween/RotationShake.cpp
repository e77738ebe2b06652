/*
 * Draws all swings of a shake up front as a list of keys, between which OffsetAt only
 * interpolates, so asking for the same progress again gives the same offset.
 */
#include "engine/tween/RotationShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"

namespace Engine {

RotationShake::RotationShake(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                             ShakeRandomness mode) {
    // At least two segments, which also keeps the fade's division by segments - 1 valid. Half a
    // second at vibrato 10 gives 5 segments: 4 swings fading 1, 0.75, 0.5, 0.25 between the two
    // zero keys.
    const int segments = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    const float spread = mode == ShakeRandomness::Harmonic ? randomness * 0.25f : randomness;
    keys_.push_back(Vector3::Zero());
    Vector3 direction = Random::OnUnitSphere();
    for (int i = 0; i < segments - 1; ++i) {
        if (i > 0) {
            const Vector3 axis = Random::OnUnitSphere();
            direction = Quaternion::AngleAxis(Random::Range(-spread, spread), axis) * -direction;
        }
        const float amplitude = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segments - 1) : 1.0f;
        keys_.push_back(Vector3::Scale(direction, strength) * amplitude);
    }
    keys_.push_back(Vector3::Zero());
}

Vector3 RotationShake::OffsetAt(float progress) const {
    const int segments = static_cast<int>(keys_.size()) - 1;
    const float s = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(segments);
    // At progress 1 the floor equals segments; the cap picks the last pair with frac 1, so k + 1
    // stays inside keys_.
    const int k = std::min(segments - 1, static_cast<int>(std::floor(s)));
    const float frac = s - static_cast<float>(k);
    const Vector3& a = keys_[static_cast<size_t>(k)];
    const Vector3& b = keys_[static_cast<size_t>(k + 1)];
    return a + (b - a) * frac;
}

}  // namespace Engine
