#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Brakmor::Tools {

// RIFF/WAVE file bytes for mono 16-bit PCM: the canonical 44-byte header, then the samples,
// little-endian whatever the host's byte order.
struct SynthWav {
    static constexpr std::size_t HeaderSize = 44;

    static std::vector<std::uint8_t> Encode(std::span<const std::int16_t> samples, int sampleRate);
};

}  // namespace Brakmor::Tools
