#pragma once
#include <cstddef>
#include <cstdint>

#include "tools/synth/SynthBuffer.h"
#include "tools/synth/SynthOscillator.h"
#include "tools/synth/SynthVoice.h"

namespace Brakmor::Tools {

// Shared building blocks of the sound recipes.
struct SynthRecipeKit {
    // Renders the voice scaled so its peak equals its gain: filtered noise comes out far
    // quieter than its source, and recipes mix parts by their audible level instead.
    static SynthBuffer Peaked(const SynthVoice& voice);
    // Nearest frequency with a whole number of cycles in `frames` samples, so a steady tone
    // ends on the phase it started with.
    static double LoopHz(double hz, std::size_t frames);
    // A steady tone filling a loop of `frames` samples at LoopHz(hz), with an optional low-pass.
    static SynthBuffer LoopTone(Waveform wave, double hz, std::size_t frames, double lowPassHz = 0.0,
                                std::uint64_t seed = 1);
    // White noise through a low-pass and a high-pass (0 skips either), filtered round the loop.
    static SynthBuffer LoopNoise(std::size_t frames, double lowPassHz, double highPassHz, std::uint64_t seed);
    static std::size_t At(double seconds) { return SynthBuffer::Frames(seconds); }
};

}  // namespace Brakmor::Tools
