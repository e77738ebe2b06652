/*
 * Turns WAV bytes into float samples and reads them back by frame and channel. LoadWav reads the
 * whole file and passes it to FromWavBytes, which walks the chunks, checks the format and converts
 * the samples. Failures are logged with the file's name and return null, so a clip is built only
 * from a supported format.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// Built byte by byte, so neither the machine's byte order nor alignment matters: 44 AC 00 00 in
// hex gives 44100. The top byte is cast first because shifting it as an int could reach the sign
// bit.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

AudioClip::AudioClip(std::vector<float> samples, int sampleRate, int channels)
    : samples_(std::move(samples)), sampleRate_(std::max(1, sampleRate)), channels_(std::clamp(channels, 1, 2)) {
    // Cuts an incomplete last frame: 5 stereo samples become 4.
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
}

float AudioClip::Sample(int frame, int channel) const {
    if (frame < 0 || frame >= Frames()) return 0;
    const int c = channels_ == 1 ? 0 : std::min(channel, channels_ - 1);
    // Samples are interleaved, so frame 3, channel 1 of a stereo clip is at index 7.
    return samples_[static_cast<size_t>(frame * channels_ + c)];
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("cannot open sound file '" + path + "'");
        return nullptr;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromWavBytes(bytes, path);
}

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(const std::vector<unsigned char>& bytes, const std::string& origin) {
    const auto fail = [&](const std::string& why) {
        Log::Error("sound file '" + origin + "': " + why);
        return nullptr;
    };
    // The size test comes first so that the comparisons stay inside the buffer.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF WAVE file");
    int format = 0, channels = 0, rate = 0, bits = 0;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        const size_t size = U32(chunk + 4);
        // A chunk may claim more bytes than the file holds; the loop condition keeps this
        // subtraction from wrapping.
        const size_t available = std::min(size, bytes.size() - at - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && available >= 16) {
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = static_cast<int>(U32(chunk + 12));
            bits = U16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = available;  // a truncated file keeps what it has
        }
        // Chunks are padded to an even length: a size of 5 advances by 14, header included.
        // Skipping by the claimed size may pass the end, which stops the loop.
        at += 8 + size + (size & 1);
    }
    // Checked after the walk, so the order of the format and data chunks does not matter.
    if (format != 1) return fail("only PCM data is supported");
    if (channels < 1 || channels > 2) return fail("only mono and stereo are supported");
    if (bits != 8 && bits != 16) return fail("only 8 and 16 bit samples are supported");
    if (rate <= 0) return fail("bad sample rate");
    if (!data) return fail("no data chunk");
    std::vector<float> samples;
    if (bits == 16) {
        // The division drops an odd last byte, so each read below has both its bytes.
        samples.resize(dataSize / 2);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<float>(static_cast<int16_t>(U16(data + 2 * i))) / 32768.0f;
    } else {
        samples.resize(dataSize);
        // 8-bit samples are unsigned with silence at 128: 0 becomes -1 and 255 about 0.99. The
        // 16-bit ones above are signed and need no offset.
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = (static_cast<float>(data[i]) - 128.0f) / 128.0f;
    }
    return std::make_shared<AudioClip>(std::move(samples), rate, channels);
}

}  // namespace Engine
