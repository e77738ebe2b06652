#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tools/synth/SynthBuffer.h"

namespace Brakmor::Tools {

struct SynthSound {
    // File name without ".wav".
    std::string_view name;
    // Meant to repeat seamlessly.
    bool loop;
    // Peak level of the finished clip (full scale 1), which sets how loud it is against the others.
    double peak;
    SynthBuffer (*render)();
};

// Every sound of the game and how its file is made.
struct SynthSoundBank {
    static std::span<const SynthSound> Sounds();
    // nullptr when no sound has that name.
    static const SynthSound* Find(std::string_view name);
    static std::vector<std::int16_t> RenderPcm(const SynthSound& sound);
    static std::vector<std::uint8_t> RenderWav(const SynthSound& sound);
};

}  // namespace Brakmor::Tools
