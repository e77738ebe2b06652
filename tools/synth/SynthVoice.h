#pragma once
#include <cstdint>

#include "tools/synth/SynthBuffer.h"
#include "tools/synth/SynthEnvelope.h"
#include "tools/synth/SynthOscillator.h"

namespace Brakmor::Tools {

// One sounding event: an oscillator with a pitch glide and vibrato, an envelope and
// optional filters with a swept cutoff. Every sound is a mix of these.
struct SynthVoice {
    Waveform wave = Waveform::Sine;
    // The pitch glides from startHz towards endHz with time constant glideSeconds (0: none).
    double startHz = 440.0;
    double endHz = 440.0;
    double glideSeconds = 0.0;
    // Vibrato depth in semitones.
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;
    SynthEnvelope envelope;
    // Seconds the note is held before its release.
    double gate = 0.1;
    // Low-pass cutoff gliding from lowPassHz to lowPassEndHz (0: no sweep); 0 disables it.
    double lowPassHz = 0.0;
    double lowPassEndHz = 0.0;
    double lowPassGlideSeconds = 0.1;
    int lowPassPoles = 1;
    double highPassHz = 0.0;
    // Poles per filter: two give 12 dB per octave instead of 6.
    int highPassPoles = 1;
    double gain = 1.0;
    std::uint64_t seed = 1;

    // A percussive envelope: attack, then a bent fall to silence; the gate matches it.
    SynthVoice& Hit(double attackSeconds, double decaySeconds, int curve = 2);
    double Length() const { return envelope.Length(gate); }
    SynthBuffer Render() const;
};

// White noise: the noise oscillator drawing a new value every sample.
inline constexpr double WhiteNoiseHz = SynthBuffer::SampleRate;

}  // namespace Brakmor::Tools
