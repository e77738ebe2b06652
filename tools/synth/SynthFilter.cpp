#include "tools/synth/SynthFilter.h"

#include <algorithm>

#include "tools/synth/SynthBuffer.h"
#include "tools/synth/SynthMath.h"

namespace Brakmor::Tools {

SynthFilter::SynthFilter(Mode mode, double cutoffHz) : mode_(mode) { SetCutoff(cutoffHz); }

void SynthFilter::SetCutoff(double hz) {
    // Above Nyquist the filter would ring; below 1 Hz it would never settle.
    const double clamped = std::clamp(hz, 1.0, 0.49 * SynthBuffer::SampleRate);
    coefficient_ = 1.0 - SynthMath::Exp(-SynthMath::TwoPi * clamped / SynthBuffer::SampleRate);
}

double SynthFilter::Process(double input) {
    state_ += coefficient_ * (input - state_);
    return mode_ == Mode::LowPass ? state_ : input - state_;
}

}  // namespace Brakmor::Tools
