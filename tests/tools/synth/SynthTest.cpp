/*
 * Checks the WAV encoder on a tiny hand-made clip, then the whole sound bank as finished files.
 * The suite renders each sound once, decodes its samples back out of the WAV bytes and shares both
 * with the tests, which read them without changing them. Those tests cover names, headers,
 * repeatability, levels, clip edges, loop seams and size. The last one compares the rendered bytes
 * with the asset files on disk and needs an environment variable to find them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/synth/SynthBuffer.h"
#include "tools/synth/SynthSoundBank.h"
#include "tools/synth/SynthWav.h"

namespace Brakmor::Tools {
namespace {

// Reads the low byte first, as WAV stores it. The bounds-checked access throws on a truncated
// file, and the 32-bit result lets U32 shift the upper half into place.
std::uint32_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b.at(at)) | (static_cast<std::uint32_t>(b.at(at + 1)) << 8);
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }

// The iterators are not bounds-checked, so the caller must know that four bytes exist at this
// offset.
std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

// Decodes everything after the header. The cast restores the sign, so 0xFFFF becomes -1, and a
// lone byte at the end would be left out.
std::vector<std::int16_t> PcmOf(const std::vector<std::uint8_t>& wav) {
    std::vector<std::int16_t> pcm;
    for (std::size_t at = SynthWav::HeaderSize; at + 1 < wav.size(); at += 2) {
        pcm.push_back(static_cast<std::int16_t>(U16(wav, at)));
    }
    return pcm;
}

TEST(SynthWav, WritesACanonicalMonoPcmHeader) {
    const std::vector<std::int16_t> samples{0, 1, -1, 32767, -32768};
    const std::vector<std::uint8_t> wav = SynthWav::Encode(samples, 22050);
    ASSERT_EQ(wav.size(), 44u + 10u);
    EXPECT_EQ(Tag(wav, 0), "RIFF");
    // The RIFF size leaves out the tag and the size field themselves: 54 - 8 = 46.
    EXPECT_EQ(U32(wav, 4), wav.size() - 8);
    EXPECT_EQ(Tag(wav, 8), "WAVE");
    EXPECT_EQ(Tag(wav, 12), "fmt ");
    EXPECT_EQ(U32(wav, 16), 16u);
    EXPECT_EQ(U16(wav, 20), 1u);      // PCM
    EXPECT_EQ(U16(wav, 22), 1u);      // mono
    EXPECT_EQ(U32(wav, 24), 22050u);  // sample rate
    // 22050 samples x 1 channel x 2 bytes.
    EXPECT_EQ(U32(wav, 28), 44100u);  // byte rate
    EXPECT_EQ(U16(wav, 32), 2u);      // block align
    EXPECT_EQ(U16(wav, 34), 16u);     // bits per sample
    EXPECT_EQ(Tag(wav, 36), "data");
    EXPECT_EQ(U32(wav, 40), 10u);
    const std::vector<std::uint8_t> data(wav.begin() + 44, wav.end());
    // Low byte first in two's complement: -1 is FF FF, 32767 is FF 7F and -32768 is 00 80.
    EXPECT_EQ(data, (std::vector<std::uint8_t>{0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x80}));
}

// Renders the whole bank once; every test below reads the same files.
class SynthSoundBankTest : public ::testing::Test {
protected:
    // The sound is a borrowed pointer into the bank, so the bank's entries must outlive the suite.
    struct Rendered {
        const SynthSound* sound;
        std::vector<std::uint8_t> wav;
        std::vector<std::int16_t> pcm;
    };

    static void SetUpTestSuite() {
        rendered_ = new std::vector<Rendered>();
        for (const SynthSound& sound : SynthSoundBank::Sounds()) {
            std::vector<std::uint8_t> wav = SynthSoundBank::RenderWav(sound);
            std::vector<std::int16_t> pcm = PcmOf(wav);
            // The WAV bytes are moved away here, so the samples have to be decoded from them
            // before this line.
            rendered_->push_back({&sound, std::move(wav), std::move(pcm)});
        }
    }
    static void TearDownTestSuite() {
        delete rendered_;
        // Cleared so that no stale pointer remains if the suite is run again in the same process.
        rendered_ = nullptr;
    }
    // Valid between suite setup and teardown. Outside that span the pointer is null.
    static const std::vector<Rendered>& All() { return *rendered_; }

private:
    static inline std::vector<Rendered>* rendered_ = nullptr;
};

TEST_F(SynthSoundBankTest, NamesAreUniqueSnakeCase) {
    std::set<std::string_view> seen;
    for (const Rendered& r : All()) {
        const std::string_view name = r.sound->name;
        EXPECT_TRUE(seen.insert(name).second) << name;
        // Fatal, because front() below is undefined on an empty name.
        ASSERT_FALSE(name.empty());
        EXPECT_TRUE(name.front() >= 'a' && name.front() <= 'z') << name;
        const auto snake = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; };
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), snake)) << name;
        // Compares addresses: the lookup has to return the bank's own entry, not an equal one.
        EXPECT_EQ(SynthSoundBank::Find(name), r.sound);
    }
    EXPECT_EQ(SynthSoundBank::Find("no_such_sound"), nullptr);
}

TEST_F(SynthSoundBankTest, EveryFileIsMono16BitAtTheSampleRateWithMatchingSizes) {
    for (const Rendered& r : All()) {
        SCOPED_TRACE(std::string(r.sound->name));
        ASSERT_GT(r.wav.size(), SynthWav::HeaderSize);
        EXPECT_EQ(Tag(r.wav, 0), "RIFF");
        EXPECT_EQ(U32(r.wav, 4), r.wav.size() - 8);
        EXPECT_EQ(U16(r.wav, 20), 1u);
        EXPECT_EQ(U16(r.wav, 22), 1u);
        EXPECT_EQ(U32(r.wav, 24), static_cast<std::uint32_t>(SynthBuffer::SampleRate));
        EXPECT_EQ(U16(r.wav, 34), 16u);
        EXPECT_EQ(U32(r.wav, 40), r.wav.size() - SynthWav::HeaderSize);
        EXPECT_EQ(r.pcm.size() * 2, r.wav.size() - SynthWav::HeaderSize);
    }
}

TEST_F(SynthSoundBankTest, RenderingIsDeterministic) {
    for (const Rendered& r : All()) {
        // Renders a second time and compares whole files, so state left over from earlier renders
        // would show. Using EXPECT_TRUE keeps a failure from printing the bytes.
        EXPECT_TRUE(SynthSoundBank::RenderWav(*r.sound) == r.wav) << r.sound->name;
    }
}

TEST_F(SynthSoundBankTest, PeaksMatchTheBankAndNothingClips) {
    for (const Rendered& r : All()) {
        SCOPED_TRACE(std::string(r.sound->name));
        int peak = 0;
        int atFullScale = 0;
        for (const std::int16_t s : r.pcm) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            atFullScale += std::abs(static_cast<int>(s)) >= 32767 ? 1 : 0;
        }
        // A peak of 0.8, for example, should come out as 0.8 x 32767 = 26213.6. The tolerance of
        // one sample step covers the rounding.
        EXPECT_NEAR(peak, r.sound->peak * 32767.0, 1.0);
        EXPECT_LT(r.sound->peak, 1.0);
        EXPECT_EQ(atFullScale, 0);
    }
}

// Played once, a clip must not click on or off.
TEST_F(SynthSoundBankTest, OneShotsStartAndEndSilent) {
    constexpr int quiet = 328;  // 1 % of full scale
    for (const Rendered& r : All()) {
        if (r.sound->loop) {
            continue;
        }
        SCOPED_TRACE(std::string(r.sound->name));
        EXPECT_LE(std::abs(r.pcm.front()), quiet);
        const std::size_t tail = 11;  // the last half millisecond
        // The subtraction is unsigned, so this relies on each one-shot having at least 11 samples.
        for (std::size_t i = r.pcm.size() - tail; i < r.pcm.size(); ++i) {
            EXPECT_LE(std::abs(r.pcm[i]), quiet) << "sample " << i;
        }
    }
}

// On repeat, the step from the last sample to the first must look like any other step of
// the clip, not like a cut.
TEST_F(SynthSoundBankTest, LoopsWrapWithoutASeam) {
    for (const Rendered& r : All()) {
        if (!r.sound->loop) {
            continue;
        }
        SCOPED_TRACE(std::string(r.sound->name));
        std::vector<int> steps;
        for (std::size_t i = 1; i < r.pcm.size(); ++i) {
            steps.push_back(std::abs(r.pcm[i] - r.pcm[i - 1]));
        }
        std::sort(steps.begin(), steps.end());
        // The 99th percentile is used instead of the maximum, so that a single sharp jump inside
        // the clip cannot excuse an equally large one at the seam. With 1000 steps this is index
        // 990, leaving nine steps above it in the order. A loop needs at least two samples for the
        // list not to be empty.
        const int typicalLargeStep = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(r.pcm.front() - r.pcm.back()), typicalLargeStep);
    }
}

TEST_F(SynthSoundBankTest, ClipsStayShortAndSmall) {
    std::size_t totalBytes = 0;
    for (const Rendered& r : All()) {
        const double seconds = static_cast<double>(r.pcm.size()) / SynthBuffer::SampleRate;
        // The name prefix decides the limit: music may last 10 seconds, anything else 3.
        const bool music = std::string_view(r.sound->name).starts_with("music_");
        EXPECT_LE(seconds, music ? 10.0 : 3.0) << r.sound->name;
        totalBytes += r.wav.size();
    }
    // The limit of 3 MiB covers the whole bank, headers included.
    EXPECT_LT(totalBytes, 3u * 1024u * 1024u);
}

// The committed files must be what the synthesiser makes now: a recipe changed without
// regenerating (tools/synth/make-sounds.sh), or maths that differ on this platform, shows here.
TEST_F(SynthSoundBankTest, CommittedAssetsMatchTheSynthesiser) {
    const char* assets = std::getenv("BRAKMOR_ASSETS");
    // Without the assets folder there is nothing to compare with, so the test counts as skipped,
    // not failed.
    if (assets == nullptr || *assets == '\0') {
        GTEST_SKIP() << "BRAKMOR_ASSETS is not set";
    }
    for (const Rendered& r : All()) {
        const std::filesystem::path path =
            std::filesystem::path(assets) / "sounds" / (std::string(r.sound->name) + ".wav");
        std::ifstream file(path, std::ios::binary);
        // A missing file ends the test at once, while a stale one below is reported and the loop
        // goes on, so one run lists the stale files it reaches.
        ASSERT_TRUE(file) << "missing " << path;
        const std::vector<std::uint8_t> committed{std::istreambuf_iterator<char>(file),
                                                  std::istreambuf_iterator<char>()};
        EXPECT_TRUE(committed == r.wav) << path << " is stale";
    }
}

}  // namespace
}  // namespace Brakmor::Tools
