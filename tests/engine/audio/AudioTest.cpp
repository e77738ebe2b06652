/*
 * Plays clips of constant level through the audio system and reads back the block that the null
 * device captured, so gain, panning and limiting appear as plain numbers. The fixture starts each
 * test with a new world, capture switched on and a mixer whose Sounds group receives the test
 * sources. A source is started, the world is stepped to mix a block, and Peak then reads that
 * block, so a changed setting is visible only after another step. The remaining tests cover
 * decibel conversion, WAV decoding, clips and mixers loaded as assets, and switching between the
 * null device and SDL.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/AssetRegistry.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

// A constant signal, so every mixed sample shows the gain directly.
std::shared_ptr<AudioClip> Level(float value, float seconds, int rate = 22050) {
    // One channel, so the sample count is also the frame count: 0.1 s at 22050 Hz gives 2205.
    return std::make_shared<AudioClip>(std::vector<float>(static_cast<size_t>(seconds * rate), value), rate, 1);
}

// Builds a mono 16-bit PCM WAV file in memory: a 44 byte header followed by the samples.
std::vector<unsigned char> Wav16(const std::vector<int16_t>& samples, int rate) {
    std::vector<unsigned char> b;
    // WAV numbers are little-endian, so the lowest byte goes first whatever the byte order of the
    // machine running the test.
    const auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    const auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<unsigned char>(v));
        b.push_back(static_cast<unsigned char>(v >> 8));
    };
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8 byte tag and length, hence 44 - 8 = 36 plus the samples.
    // Four samples are 8 bytes and give 44.
    u32(36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // Length of the format block that follows, then PCM as the format and a single channel.
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    // Bytes per second: one channel of two bytes per frame, so 22050 Hz gives 44100. Next come the
    // bytes per frame and the bits per sample.
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(data);
    // The cast keeps the two's complement bits, so -32768 is written as the bytes 00 80.
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return b;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        World::Current().CreateScene("Main");
        // Peak depends on this: with capture off the null device keeps no block to read.
        World::Current().System<AudioSystem>().Null()->SetCapture(true);
        mixer_ = std::make_shared<AudioMixer>();
        sounds_ = mixer_->AddGroup("Sounds");
        mixer_->AddGroup("Music");
        // Volume is set through the exposed name, which is tied to one group; tests change
        // SoundVolume and never touch the group directly.
        mixer_->ExposeParameter("SoundVolume", "Sounds");
        mixer_->ExposeParameter("MusicVolume", "Music");
    }
    void TearDown() override { World::Reset(); }

    // Each call makes another speaker object, routed to the Sounds group. The source is not
    // started, so a test can set pitch, looping or position first.
    AudioSource& Source(std::shared_ptr<AudioClip> clip) {
        auto* s = World::Current().CreateObject("Speaker").AddComponent<AudioSource>();
        s->Clip = std::move(clip);
        s->OutputGroup = sounds_;
        return *s;
    }
    // Peak of each channel of the last mixed block.
    static std::pair<float, float> Peak() {
        const auto& block = World::Current().System<AudioSystem>().Null()->LastBlock();
        float l = 0, r = 0;
        // Samples are interleaved, left at even and right at odd positions. Testing i + 1 keeps
        // the pair inside the block, and an empty block yields a peak of 0 on both sides.
        for (size_t i = 0; i + 1 < block.size(); i += 2) {
            l = std::max(l, std::fabs(block[i]));
            r = std::max(r, std::fabs(block[i + 1]));
        }
        return {l, r};
    }

    std::shared_ptr<AudioMixer> mixer_;
    std::shared_ptr<const AudioMixerGroup> sounds_;
};

}  // namespace

// Decibels are 20 * log10 of the gain, so 0.1 is -20. The scale stops at -80: a gain of 1e-6 would
// be -120 but is raised to the floor, and the floor converts back to exactly 0 instead of 0.0001,
// so a slider at zero is truly silent.
TEST(AudioMixerMath, DecibelConversions) {
    EXPECT_FLOAT_EQ(AudioMixer::LinearToDecibels(1), 0.0f);
    EXPECT_NEAR(AudioMixer::LinearToDecibels(0.1f), -20.0f, 1e-4f);
    EXPECT_FLOAT_EQ(AudioMixer::LinearToDecibels(0), -80.0f);
    EXPECT_FLOAT_EQ(AudioMixer::LinearToDecibels(1e-6f), -80.0f);
    EXPECT_NEAR(AudioMixer::DecibelsToLinear(-20), 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(AudioMixer::DecibelsToLinear(-80), 0.0f);
}

TEST_F(AudioTest, MixerParametersSetTheOutputLevel) {
    AudioSource& source = Source(Level(0.5f, 5));
    // Looping keeps the voice alive through all the steps, so a drop in level can only come from
    // the volume.
    source.Loop = true;
    source.Play();
    struct Case {
        float volume, expected;
    } cases[] = {{1, 0.5f}, {0.5f, 0.25f}, {0.1f, 0.05f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        // A volume of 0.5 becomes about -6 dB and returns as gain 0.5, which turns the clip's 0.5
        // into 0.25.
        ASSERT_TRUE(mixer_->SetFloat("SoundVolume", AudioMixer::LinearToDecibels(c.volume)));
        World::Current().Step(0.05f);
        const auto [l, r] = Peak();
        EXPECT_NEAR(l, c.expected, 1e-5f) << c.volume;
        EXPECT_NEAR(r, c.expected, 1e-5f) << c.volume;
    }
    // Another group's parameter does not touch this source; the source volume multiplies in.
    mixer_->SetFloat("SoundVolume", 0);
    mixer_->SetFloat("MusicVolume", -80);
    source.Volume = 0.5f;
    World::Current().Step(0.05f);
    EXPECT_NEAR(Peak().first, 0.25f, 1e-5f);
    // Starts at a value the mixer does not hold, so the comparison proves that GetFloat wrote to
    // it.
    float db = 1;
    EXPECT_TRUE(mixer_->GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, -80.0f);
    EXPECT_FALSE(mixer_->SetFloat("Nonexistent", 0));
}

TEST_F(AudioTest, PitchSetsPlaybackSpeedAndTheClipEnds) {
    AudioSource& source = Source(Level(0.5f, 1.0f));
    source.Pitch = 2;
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    World::Current().Step(0.2f);
    // Time counts seconds of the clip, not of the world: 0.2 s at pitch 2 moves it by 0.4 s.
    EXPECT_NEAR(source.Time(), 0.4f, 1e-3f);
    World::Current().Step(0.2f);
    EXPECT_TRUE(source.IsPlaying());
    World::Current().Step(0.1f);
    EXPECT_FALSE(source.IsPlaying());  // a 1 s clip at pitch 2 is done after 0.5 s
    // The block in which the clip ended still holds its last samples; silence shows only in the
    // block after it.
    World::Current().Step(0.1f);
    EXPECT_FLOAT_EQ(Peak().first, 0.0f);
}

TEST_F(AudioTest, OneShotsLoopsAndStop) {
    AudioSource& source = Source(Level(0.25f, 0.2f));
    source.Loop = true;
    source.Play();
    source.PlayOneShot(Level(0.25f, 0.1f));
    World::Current().Step(0.05f);
    EXPECT_NEAR(Peak().first, 0.5f, 1e-5f);  // the two voices add
    // Long enough for the 0.1 s one-shot to finish while the 0.2 s loop goes round several times,
    // which leaves one voice.
    World::Current().Step(0.6f);
    EXPECT_TRUE(source.IsPlaying());  // looping past its length
    EXPECT_EQ(World::Current().System<AudioSystem>().Mixer().ActiveCount(), 1);
    // Stopping removes the voice at once, without waiting for the next step.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(World::Current().System<AudioSystem>().Mixer().ActiveCount(), 0);
    // Disabling the object silences it too.
    source.Play();
    source.Owner().SetActive(false);
    EXPECT_EQ(World::Current().System<AudioSystem>().Mixer().ActiveCount(), 0);
}

TEST_F(AudioTest, SpatialSoundFallsOffAndPans) {
    SceneObject& camera = World::Current().CreateObject("Camera");
    camera.AddComponent<AudioListener>();
    AudioSource& source = Source(Level(1.0f, 5));
    source.SpatialBlend = 1;
    source.MinDistance = 1;
    source.MaxDistance = 10;
    source.Node().SetPosition({0, 0, 4});  // straight ahead, four times the minimum distance
    source.Play();
    World::Current().Step(0.05f);
    auto [l, r] = Peak();
    // Level falls as minimum distance over distance, 1 / 4 = 0.25, and a source straight ahead
    // reaches both channels equally.
    EXPECT_NEAR(l, 0.25f, 1e-4f);
    EXPECT_NEAR(r, 0.25f, 1e-4f);
    source.Node().SetPosition({40, 0, 0});  // far right, beyond the maximum distance
    World::Current().Step(0.05f);
    std::tie(l, r) = Peak();
    EXPECT_NEAR(l, 0.0f, 1e-4f);
    // Beyond the maximum distance the level stops falling: it stays at 1 / 10 = 0.1 instead of 1 /
    // 40 = 0.025, and all of it goes to the right.
    EXPECT_NEAR(r, 0.1f, 1e-4f);
    // Without spatial blend the position no longer counts, so the distant source is back at full
    // level in both channels.
    source.SpatialBlend = 0;
    World::Current().Step(0.05f);
    EXPECT_NEAR(Peak().first, VoiceMixer::Ceiling, 1e-4f);  // full level, held at the limiter's ceiling
}

// The listener in use changes when one is deactivated, another comes up or one is destroyed.
TEST_F(AudioTest, SpatialSoundFollowsTheListenerInUse) {
    SceneObject& first = World::Current().CreateObject("Camera");
    first.AddComponent<AudioListener>();
    AudioSource& source = Source(Level(1.0f, 5));
    source.SpatialBlend = 1;
    source.Node().SetPosition({4, 0, 0});
    source.Play();
    // Steps once and names the louder side; differences up to 0.05 count as equal.
    const auto louder = [] {
        World::Current().Step(0.05f);
        const auto [l, r] = Peak();
        return l > r + 0.05f ? 'L' : r > l + 0.05f ? 'R' : '=';
    };
    EXPECT_EQ(louder(), 'R');
    first.SetActive(false);
    EXPECT_EQ(louder(), '=');  // no listener: plain stereo
    SceneObject& second = World::Current().CreateObject("Second camera");
    // The source at x = 4 is to the right of the first camera at the origin but to the left of
    // this one at x = 8, so the louder side tells which listener is in use.
    second.Node().SetPosition({8, 0, 0});
    second.AddComponent<AudioListener>();
    EXPECT_EQ(louder(), 'L');
    World::Current().Destroy(second);
    first.SetActive(true);
    EXPECT_EQ(louder(), 'R');
}

TEST(AudioClipFiles, ReadsPcmWavAndRejectsOthers) {
    const auto clip = AudioClip::FromWavBytes(Wav16({0, 16384, -32768, 32767}, 22050), "test");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Frames(), 4);
    // Samples are divided by 32768: 16384 becomes 0.5 and -32768 becomes exactly -1.
    EXPECT_FLOAT_EQ(clip->Sample(1, 0), 0.5f);
    EXPECT_FLOAT_EQ(clip->Sample(2, 0), -1.0f);
    EXPECT_NEAR(clip->Length(), 4 / 22050.0f, 1e-9f);

    LogCapture log;
    // A proper RIFF tag with the wrong form type, so checking the first four bytes alone would not
    // be enough to refuse it.
    std::vector<unsigned char> junk = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '};
    EXPECT_EQ(AudioClip::FromWavBytes(junk, "junk.wav"), nullptr);
    EXPECT_TRUE(log.Contains("junk.wav", LogLevel::Error));
}

TEST(AudioClipFiles, ContentClipsStayInsideTheAssetsFolder) {
    const auto root = std::filesystem::temp_directory_path() / "brakmor_audio_assets";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "sounds");
    {
        const auto bytes = Wav16({1000, 2000}, 22050);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything loads it.
        std::ofstream(root / "sounds" / "click.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(root / "data" / "audio.json") << R"({"assets": [
            {"kind": "AudioClip", "name": "Click", "File": "sounds/click.wav"},
            {"kind": "AudioClip", "name": "Escape", "File": "../outside.wav"},
            {"kind": "AudioMixer", "name": "Mix", "Groups": [{"Name": "Sounds"}], "Parameters": {"SoundVolume": "Sounds"}},
            {"kind": "AudioMixerGroup", "name": "SoundsGroup", "Mixer": "Mix", "Group": "Sounds"}]})";
    }
    Content::SetRoot(root.string());
    // Drops assets held from earlier tests, so that the lookups below are answered from the new
    // folder.
    AssetRegistry::Clear();
    LogCapture log;
    const auto click = AssetRegistry::Find<AudioClip>("Click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->Frames(), 2);
    EXPECT_EQ(AssetRegistry::Find<AudioClip>("Escape"), nullptr);
    // A null result alone could also mean that the file does not exist; the message shows that the
    // path was refused for leaving the folder.
    EXPECT_TRUE(log.Contains("inside the assets folder", LogLevel::Error));
    const auto group = AssetRegistry::Find<AudioMixerGroup>("SoundsGroup");
    const auto mix = AssetRegistry::Find<AudioMixer>("Mix");
    ASSERT_NE(group, nullptr);
    ASSERT_NE(mix, nullptr);
    mix->SetFloat("SoundVolume", -20);
    // The group asset and the mixer asset must share one state: setting the parameter on the mixer
    // to -20 dB shows up as gain 0.1 in the group.
    EXPECT_NEAR(group->EffectiveGain(), 0.1f, 1e-6f);
    AssetRegistry::Clear();
    std::filesystem::remove_all(root);
}

TEST_F(AudioTest, DeviceChoiceFallsBackToTheNullDevice) {
    AudioSystem& audio = World::Current().System<AudioSystem>();
    LogCapture log;
    // An unknown device name is refused and leaves the null device in use.
    EXPECT_FALSE(audio.OpenDevice("speakers"));
    EXPECT_NE(audio.Null(), nullptr);
    // SDL's dummy driver stands in for a sound card: the real device path opens and closes.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio.OpenDevice("sdl"));
    // Null() gives a pointer only while the null device is the one in use, so this shows that SDL
    // has taken over.
    EXPECT_EQ(audio.Null(), nullptr);
    EXPECT_GT(audio.Device().SampleRate(), 0);
    Source(Level(0.5f, 0.1f)).Play();
    World::Current().Step(0.05f);
    EXPECT_TRUE(audio.OpenDevice("null"));
    EXPECT_NE(audio.Null(), nullptr);
    unsetenv("SDL_AUDIODRIVER");
}

TEST_F(AudioTest, UncapturedNullDeviceMixesNothingYetClipsEndOnTime) {
    NullAudioDevice& device = *World::Current().System<AudioSystem>().Null();
    device.SetCapture(false);
    AudioSource& source = Source(Level(0.5f, 1.0f));
    source.Play();
    World::Current().Step(0.5f);
    EXPECT_TRUE(device.LastBlock().empty());
    EXPECT_NEAR(source.Time(), 0.5f, 1e-3f);
    EXPECT_TRUE(source.IsPlaying());
    World::Current().Step(0.3f);
    // The steps add up to 0.5 + 0.3 + 0.3 = 1.1 s, just past the end of the 1 s clip.
    World::Current().Step(0.3f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, FailedSdlOpenFallsBackWithoutShuttingSdlAudioDown) {
    // The disk driver fails to open when its file cannot be written.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/nonexistent-brakmor-dir/out.raw", 1);
    AudioSystem& audio = World::Current().System<AudioSystem>();
    LogCapture log;
    // Results are kept in variables and checked only after the environment variables have been
    // removed again.
    const bool opened = audio.OpenDevice("sdl");
    const bool held = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    EXPECT_FALSE(audio.OpenDevice("sdl"));  // a second failure holds no second reference
    // SDL counts how often a subsystem has been initialised. One quit after two failed opens
    // brings the count to zero only if the second failure added nothing.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    const bool released = SDL_WasInit(SDL_INIT_AUDIO) == 0;
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    EXPECT_FALSE(opened);
    EXPECT_NE(audio.Null(), nullptr);
    EXPECT_TRUE(log.Contains("no output device opened", LogLevel::Warning));
    // Shutting down would wait for SDL's device-watch thread; the subsystem is left up instead.
    EXPECT_TRUE(held);
    EXPECT_TRUE(released);
}
