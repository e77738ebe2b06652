// Sound files come from the assets folder, which a player or a mod can replace: the WAV
// reader gets arbitrary bytes and must either refuse them or give a clip that is safe to play.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refusals are logged, which at fuzzing speed would drown the run's output.
    Engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    const auto clip = Engine::AudioClip::FromWavBytes(bytes, "fuzz.wav");
    if (!clip) return 0;
    // What the mixer relies on: a positive rate, a finite length, samples in [-1, 1].
    if (clip->SampleRate() <= 0 || !std::isfinite(clip->Length())) __builtin_trap();
    for (const float sample : clip->Samples())
        if (!(std::fabs(sample) <= 1.0f)) __builtin_trap();
    for (const int channel : {0, 1})
        if (!(std::fabs(clip->Sample(clip->Frames() - 1, channel)) <= 1.0f)) __builtin_trap();
    return 0;
}
