/*
 * Rolls an offset vector from a configured range, with two setup bits caching what the range and
 * space amount to. GetNextOffset relies on the HasOffset bit alone, so CheckMinMax has to run
 * after min or max change, and CheckCustomSpace after the space does.
 */
#include "game/Gameplay/LevelGeneration/Randomness/Vector3Offset.h"

#include "engine/core/Random.h"

namespace Brakmor::LevelGeneration {

BRAKMOR_REFLECT(Vector3Offset) {
    type.Field("Setup", &Vector3Offset::setup);
    type.Field("Min", &Vector3Offset::min);
    type.Field("Max", &Vector3Offset::max);
    type.Field("RandomX", &Vector3Offset::randomX);
    type.Field("RandomY", &Vector3Offset::randomY);
    type.Field("RandomZ", &Vector3Offset::randomZ);
    type.Field("Space", &Vector3Offset::space);
}

Engine::Vector3 Vector3Offset::GetNextOffset() const {
    if (!hasOffset()) return {};
    // An axis without its flag takes min as a fixed value and draws no random number.
    const float x = randomX ? Engine::Random::Range(min.x, max.x) : min.x;
    const float y = randomY ? Engine::Random::Range(min.y, max.y) : min.y;
    const float z = randomZ ? Engine::Random::Range(min.z, max.z) : min.z;
    return {x, y, z};
}

void Vector3Offset::CheckMinMax() {
    CheckMinMaxValidity();
    // Tested after the clamp: min (1,0,0) with max (0,0,0) has become max (1,0,0) by now, so the
    // bit is set.
    if (max.Magnitude() > 0)
        setup |= HasOffset;
    else
        setup &= ~HasOffset;
}

void Vector3Offset::CheckMinMaxValidity() { max = Engine::Vector3::Max(min, max); }

void Vector3Offset::CheckCustomSpace(OffsetSpace instanceSpace) {
    if (space != instanceSpace)
        setup |= HasCustomSpace;
    else
        setup &= ~HasCustomSpace;
}

}  // namespace Brakmor::LevelGeneration
