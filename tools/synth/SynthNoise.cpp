#include "tools/synth/SynthNoise.h"

namespace Brakmor::Tools {

std::uint64_t SynthNoise::NextBits() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double SynthNoise::NextUnit() {
    // The top 53 bits fill a double's mantissa exactly.
    return static_cast<double>(NextBits() >> 11) * 0x1.0p-53;
}

}  // namespace Brakmor::Tools
