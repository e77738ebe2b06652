#pragma once
#include <vector>

#include "engine/math/Vector3.h"

namespace Engine {

enum class ShakeRandomness {
    Full,      // each swing may turn anywhere within the randomness
    Harmonic,  // swings stay close to one back-and-forth line (a quarter of the randomness)
};

// The offsets (Euler degrees) of a shake, drawn from the global random generator when the
// shake is made: about vibrato swings per second, each roughly opposite the last, turned
// by up to `randomness` degrees; with fadeOut the swings shrink linearly to nothing. The
// shake starts and ends at no offset.
class RotationShake {
public:
    RotationShake(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut, ShakeRandomness mode);

    // Offset at progress 0..1.
    Vector3 OffsetAt(float progress) const;
    int Swings() const { return static_cast<int>(keys_.size()) - 2; }

private:
    std::vector<Vector3> keys_;  // first and last are zero
};

}  // namespace Engine
