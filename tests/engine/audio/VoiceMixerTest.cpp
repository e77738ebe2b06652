#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceMixer.h"

using namespace Engine;

// Advancing without mixing must leave voices where mixing would: the null device relies on it
// to end clips on time.
TEST(VoiceMixer, AdvanceMovesVoicesAsMixingDoes) {
    struct Case {
        int clipFrames, clipRate;
        float pitch;
        bool loop;
        int blockFrames, blocks;
    } cases[] = {
        {22050, 22050, 1, false, 882, 10},   // part way through
        {22050, 22050, 2, false, 882, 30},   // ends inside a block
        {4410, 22050, 1, false, 1764, 5},    // ends exactly on a block edge
        {1000, 22050, 1.5f, true, 882, 40},  // loops many times
        {1000, 44100, 0, false, 882, 4},     // pitch 0 stands still
    };
    const int rate = 44100;
    for (const Case& c : cases) {
        const auto clip =
            std::make_shared<AudioClip>(std::vector<float>(static_cast<size_t>(c.clipFrames), 0.25f), c.clipRate, 1);
        VoiceMixer mixed, advanced;
        VoiceMixer::Settings s;
        s.pitch = c.pitch;
        s.loop = c.loop;
        const auto a = mixed.Start(clip, s);
        const auto b = advanced.Start(clip, s);
        std::vector<float> block(static_cast<size_t>(2 * c.blockFrames));
        for (int i = 0; i < c.blocks; ++i) {
            mixed.Mix(block.data(), c.blockFrames, rate);
            advanced.Advance(c.blockFrames, rate);
            double fm = 0, fa = 0;
            const bool pm = mixed.Playing(a, &fm), pa = advanced.Playing(b, &fa);
            ASSERT_EQ(pm, pa) << "case " << c.clipFrames << "/" << c.pitch << " block " << i;
            if (!pm) continue;
            // Mixing wraps a loop at the next sample, advancing at once: compare within the clip.
            if (c.loop) fm = std::fmod(fm, static_cast<double>(c.clipFrames));
            EXPECT_NEAR(fm, fa, 1e-3) << "case " << c.clipFrames << "/" << c.pitch << " block " << i;
        }
    }
}

// Loud shots piling up must be turned down rather than clipped, quiet sound must pass untouched,
// and the mix must come back to full level once the loud voices end.
TEST(VoiceMixer, LimiterTurnsPileUpsDownAndRecovers) {
    const int rate = 44100;
    const auto loud = std::make_shared<AudioClip>(std::vector<float>(4410, 0.8f), rate, 1);     // 0.1 s
    const auto quiet = std::make_shared<AudioClip>(std::vector<float>(88200, 0.3f), rate, 1);  // 2 s
    VoiceMixer mixer;
    mixer.Start(quiet, {});
    std::vector<float> block(2 * 882);
    mixer.Mix(block.data(), 882, rate);
    for (float v : block) ASSERT_EQ(v, 0.3f) << "a quiet mix is changed";

    for (int i = 0; i < 4; ++i) mixer.Start(loud, {});  // 3.5 in all
    mixer.Mix(block.data(), 882, rate);
    for (float v : block) {
        ASSERT_LE(v, VoiceMixer::Ceiling + 1e-6f);
        ASSERT_GT(v, 0.9f) << "turned down further than the peak needs";
    }
    for (int i = 0; i < 6; ++i) mixer.Mix(block.data(), 882, rate);  // the loud voices end
    EXPECT_LT(block.back(), 0.3f) << "no release: the level jumps back at once";
    for (int i = 0; i < 60; ++i) mixer.Mix(block.data(), 882, rate);  // 1.2 s later
    EXPECT_NEAR(block.back(), 0.3f, 0.01f);
}
