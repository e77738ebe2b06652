/*
 * Registers the fields of a burst under their names, so a field added to the struct needs a line
 * here too.
 */
#include "engine/particles/ParticleBurst.h"

namespace Engine {

BRAKMOR_REFLECT(ParticleBurst) {
    type.Field("Time", &ParticleBurst::Time)
        .Field("MinCount", &ParticleBurst::MinCount)
        .Field("MaxCount", &ParticleBurst::MaxCount)
        .Field("Cycles", &ParticleBurst::Cycles)
        .Field("Interval", &ParticleBurst::Interval)
        .Field("Probability", &ParticleBurst::Probability);
}

}  // namespace Engine
