/*
 * Builds a complete WAV file in memory by appending bytes to one vector in file order. Encode
 * writes the header fields and then the samples through the Put helpers, which split values by
 * shifting, so the result doesn't depend on host byte order.
 */
#include "tools/synth/SynthWav.h"

#include <string_view>

namespace Brakmor::Tools {

namespace {

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    for (const char c : tag) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
}

// Low byte first, and bits above 16 are dropped: 0x1234 becomes 34 12.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFFu));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFFu);
    PutU16(out, value >> 16);
}

}  // namespace

std::vector<std::uint8_t> SynthWav::Encode(std::span<const std::int16_t> samples, int sampleRate) {
    constexpr std::uint32_t channels = 1;
    constexpr std::uint32_t bitsPerSample = 16;
    constexpr std::uint32_t blockAlign = channels * bitsPerSample / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * blockAlign);

    std::vector<std::uint8_t> out;
    out.reserve(HeaderSize + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and size, hence 44 - 8 = 36. With 100
    // samples, dataBytes is 200 and this field is 236.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // integer PCM
    PutU16(out, channels);
    PutU32(out, static_cast<std::uint32_t>(sampleRate));
    PutU32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, bitsPerSample);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (const std::int16_t sample : samples) {
        // The cast keeps the two's complement bits, so -2 becomes 0xFFFE and is stored as FE FF.
        PutU16(out, static_cast<std::uint16_t>(sample));
    }
    return out;
}

}  // namespace Brakmor::Tools
