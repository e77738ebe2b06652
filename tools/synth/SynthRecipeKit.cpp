/*
 * Builds parts for recipes: a voice scaled to a known peak, and tones or noise that repeat over a
 * given number of samples. Loops are first generated raw, then filtered in two passes by the
 * buffer, so the filters enter the kept pass already settled.
 */
#include "tools/synth/SynthRecipeKit.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/SynthFilter.h"

namespace Brakmor::Tools {

SynthBuffer SynthRecipeKit::Peaked(const SynthVoice& voice) {
    SynthVoice unit = voice;
    unit.gain = 1.0;
    SynthBuffer out = unit.Render();
    out.Normalize(voice.gain);
    return out;
}

double SynthRecipeKit::LoopHz(double hz, std::size_t frames) {
    const double seconds = SynthBuffer::TimeOf(frames);
    if (seconds <= 0.0) {
        return hz;
    }
    // For 100.3 Hz over 11025 samples (0.5 s), 50.15 cycles round to 50, giving 100 Hz. The
    // minimum of 1 keeps very low tones from becoming 0 Hz.
    const double cycles = std::max(1.0, std::floor(hz * seconds + 0.5));
    return cycles / seconds;
}

SynthBuffer SynthRecipeKit::LoopTone(Waveform wave, double hz, std::size_t frames, double lowPassHz,
                                     std::uint64_t seed) {
    SynthBuffer out(frames);
    SynthOscillator oscillator(wave, seed);
    const double loopHz = LoopHz(hz, frames);
    for (std::size_t i = 0; i < frames; ++i) {
        out[i] = oscillator.Next(loopHz);
    }
    if (lowPassHz > 0.0) {
        SynthFilter a(SynthFilter::Mode::LowPass, lowPassHz);
        SynthFilter b(SynthFilter::Mode::LowPass, lowPassHz);
        // Both filters are captured by reference, so their state carries over from the settling
        // pass.
        out.ProcessLooped([&](double x) { return b.Process(a.Process(x)); });
    }
    return out;
}

SynthBuffer SynthRecipeKit::LoopNoise(std::size_t frames, double lowPassHz, double highPassHz, std::uint64_t seed) {
    SynthBuffer out(frames);
    SynthNoise noise(seed);
    for (std::size_t i = 0; i < frames; ++i) {
        out[i] = noise.NextBipolar();
    }
    SynthFilter a(SynthFilter::Mode::LowPass, lowPassHz);
    SynthFilter b(SynthFilter::Mode::LowPass, lowPassHz);
    SynthFilter high(SynthFilter::Mode::HighPass, highPassHz);
    out.ProcessLooped([&](double x) {
        double y = x;
        // A cutoff of 0 has to be bypassed here, since the filter itself would clamp it to 1 Hz.
        if (lowPassHz > 0.0) {
            y = b.Process(a.Process(y));
        }
        if (highPassHz > 0.0) {
            y = high.Process(y);
        }
        return y;
    });
    return out;
}

}  // namespace Brakmor::Tools
