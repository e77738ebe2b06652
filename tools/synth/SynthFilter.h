#pragma once

namespace Brakmor::Tools {

// One-pole low-pass or high-pass filter (6 dB per octave); chain two for a steeper slope.
// The cutoff may change every sample for sweeps.
class SynthFilter {
public:
    enum class Mode { LowPass, HighPass };

    SynthFilter(Mode mode, double cutoffHz);

    void SetCutoff(double hz);
    double Process(double input);
    void Reset(double state = 0.0) { state_ = state; }

private:
    Mode mode_;
    double coefficient_ = 1.0;
    double state_ = 0.0;
};

}  // namespace Brakmor::Tools
