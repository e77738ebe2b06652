#pragma once
#include <cstdint>

namespace Brakmor::Tools {

// Fixed-seed noise source (SplitMix64): integer arithmetic only, so a seed gives the same
// sequence everywhere.
class SynthNoise {
public:
    explicit SynthNoise(std::uint64_t seed = 1) : state_(seed) {}

    std::uint64_t NextBits();
    // Uniform in [0, 1).
    double NextUnit();
    // Uniform in [-1, 1).
    double NextBipolar() { return 2.0 * NextUnit() - 1.0; }
    // Uniform in [low, high).
    double NextRange(double low, double high) { return low + (high - low) * NextUnit(); }

private:
    std::uint64_t state_;
};

}  // namespace Brakmor::Tools
