/*
 * Each call computes a sample from the current phase, then advances the phase by hz over the
 * sample rate and wraps it into [0, 1). Square and saw are corrected near their jumps, over a
 * width set by that same step. The wrap is also when noise draws its next held value.
 */
#include "tools/synth/SynthOscillator.h"

#include <cmath>

#include "tools/synth/SynthBuffer.h"
#include "tools/synth/SynthMath.h"

namespace Brakmor::Tools {

namespace {

// Correction that rounds off a unit step at phase 0 over one sample on either side.
double PolyBlep(double t, double dt) {
    if (dt <= 0.0) {
        return 0.0;
    }
    if (t < dt) {
        // Rises from -1 at the jump to 0 one sample later. The branch for the cycle's end climbs
        // from 0 towards 1, so both sides of a square's edge meet at 0.
        const double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

}  // namespace

SynthOscillator::SynthOscillator(Waveform wave, std::uint64_t seed, double phase)
    : wave_(wave), phase_(phase - std::floor(phase)), noise_(seed) {
    held_ = noise_.NextBipolar();
}

double SynthOscillator::Next(double hz) {
    const double dt = std::fabs(hz) / SynthBuffer::SampleRate;
    double value = 0.0;
    switch (wave_) {
        case Waveform::Sine: value = SynthMath::Sin(SynthMath::TwoPi * phase_); break;
        case Waveform::Square: {
            double shifted = phase_ + 0.5;
            shifted -= std::floor(shifted);
            // The falling edge sits at phase 0.5, so its correction takes the shifted phase, which
            // is 0 there.
            value = (phase_ < 0.5 ? 1.0 : -1.0) + PolyBlep(phase_, dt) - PolyBlep(shifted, dt);
            break;
        }
        case Waveform::Saw: {
            // Shifted half a cycle so a note starts at 0 instead of jumping to -1.
            double shifted = phase_ + 0.5;
            shifted -= std::floor(shifted);
            value = 2.0 * shifted - 1.0 - PolyBlep(shifted, dt);
            break;
        }
        case Waveform::Triangle: {
            double shifted = phase_ + 0.25;
            shifted -= std::floor(shifted);
            value = 1.0 - 4.0 * std::fabs(shifted - 0.5);
            break;
        }
        case Waveform::Noise: value = held_; break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) {
        phase_ -= std::floor(phase_);
        held_ = noise_.NextBipolar();
    }
    return value;
}

}  // namespace Brakmor::Tools
