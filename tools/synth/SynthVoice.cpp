/*
 * Renders a voice to samples: a gliding oscillator runs through optional low-pass and high-pass
 * filters, then the envelope and gain. Oscillator, filter and glide state lives inside Render, so
 * rendering leaves the voice unchanged.
 */
#include "tools/synth/SynthVoice.h"

#include "tools/synth/SynthFilter.h"
#include "tools/synth/SynthMath.h"

namespace Brakmor::Tools {

namespace {

// from -> to with a time constant, one sample at a time: the exponential runs as a product.
class Glide {
public:
    // After one time constant about 37% of the distance remains, so the target is approached but
    // not hit exactly. A time constant of zero gives a factor of 1, which holds the start value.
    Glide(double from, double to, double timeConstant)
        : to_(to),
          distance_(from - to),
          step_(timeConstant > 0.0 ? SynthMath::Exp(-1.0 / (timeConstant * SynthBuffer::SampleRate)) : 1.0) {}
    double Next() {
        const double value = to_ + distance_;
        distance_ *= step_;
        return value;
    }

private:
    double to_;
    double distance_;
    double step_;
};

}  // namespace

SynthVoice& SynthVoice::Hit(double attackSeconds, double decaySeconds, int curve) {
    // Replaces the whole envelope, so settings made earlier are lost. With no sustain, the level
    // has reached zero when the gate closes and needs no release.
    envelope = SynthEnvelope{attackSeconds, decaySeconds, 0.0, 0.0, curve};
    gate = attackSeconds + decaySeconds;
    return *this;
}

SynthBuffer SynthVoice::Render() const {
    SynthBuffer out = SynthBuffer::OfSeconds(Length());
    SynthOscillator oscillator(wave, seed);
    SynthFilter lowPass1(SynthFilter::Mode::LowPass, lowPassHz);
    SynthFilter lowPass2(SynthFilter::Mode::LowPass, lowPassHz);
    SynthFilter highPass1(SynthFilter::Mode::HighPass, highPassHz);
    SynthFilter highPass2(SynthFilter::Mode::HighPass, highPassHz);
    // Both cutoffs must be positive, so an end of zero means a fixed filter.
    const bool sweepLowPass = lowPassHz > 0.0 && lowPassEndHz > 0.0;
    Glide pitch(startHz, glideSeconds > 0.0 ? endHz : startHz, glideSeconds);
    Glide cutoff(lowPassHz, lowPassEndHz, lowPassGlideSeconds);
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double t = SynthBuffer::TimeOf(i);
        double hz = pitch.Next();
        if (vibratoDepth != 0.0) {
            // Scales the glided pitch: a depth of 0.3 swings it by about 1.7% either way.
            hz *= SynthMath::Semitones(vibratoDepth * SynthMath::Sin(SynthMath::TwoPi * vibratoHz * t));
        }
        double sample = oscillator.Next(hz);
        if (lowPassHz > 0.0) {
            if (sweepLowPass) {
                const double cutoffHz = cutoff.Next();
                lowPass1.SetCutoff(cutoffHz);
                lowPass2.SetCutoff(cutoffHz);
            }
            sample = lowPass1.Process(sample);
            // A second pass through an equal filter doubles the slope.
            if (lowPassPoles > 1) {
                sample = lowPass2.Process(sample);
            }
        }
        if (highPassHz > 0.0) {
            sample = highPass1.Process(sample);
            if (highPassPoles > 1) {
                sample = highPass2.Process(sample);
            }
        }
        // The envelope comes after the filters, so it also silences whatever they still ring with.
        out[i] = gain * envelope.At(t, gate) * sample;
    }
    return out;
}

}  // namespace Brakmor::Tools
