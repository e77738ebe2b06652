#pragma once
#include <cstdint>

#include "tools/synth/SynthNoise.h"

namespace Brakmor::Tools {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// Phase-accumulating oscillator at the synthesiser's sample rate. Square and saw are
// band-limited with polyBLEP so high notes do not alias into harsh tones. Noise holds each
// random value for one cycle: white at the sample rate, grainy and pitched below it. Sine,
// saw and triangle start at 0 on a rising slope.
class SynthOscillator {
public:
    explicit SynthOscillator(Waveform wave, std::uint64_t seed = 1, double phase = 0.0);

    // The current sample, then advances by one sample at hz (hz may change every sample).
    double Next(double hz);
    // In cycles, [0, 1).
    double Phase() const { return phase_; }

private:
    Waveform wave_;
    double phase_;
    SynthNoise noise_;
    double held_ = 0.0;
};

}  // namespace Brakmor::Tools
