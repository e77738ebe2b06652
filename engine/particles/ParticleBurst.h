#pragma once
#include "engine/core/TypeBuilder.h"

namespace Engine {

// A number of particles emitted at once at Time seconds into the system's cycle, repeated
// Cycles times (0: every Interval for the rest of the cycle), each with Probability.
struct ParticleBurst {
    BRAKMOR_RECORD(ParticleBurst)
public:
    float Time = 0;
    int MinCount = 30;
    int MaxCount = 30;
    int Cycles = 1;
    float Interval = 0.01f;
    float Probability = 1;
};

}  // namespace Engine
