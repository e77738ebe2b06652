/*
 * Tests a set of static utilities and a queue that refuses duplicates. Random results are made
 * repeatable by seeding the generator, and some tests rewind it with the same seed to predict a
 * result. Platform, preferences and world are global, so the tests that use them reset them by
 * hand, as there is no fixture here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/net/Ping.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "framework/Helpers/UniqueQueue.h"
#include "framework/Helpers/Utils.h"
#include "tests/framework/Helpers/TempDataFolder.h"

using KorVane::Helpers::UniqueQueue;
using KorVane::Helpers::Utils;

namespace {

TEST(Utils, StringBuilderIsSharedAndClearedOnEachCall) {
    std::string& first = Utils::SB();
    first += "price 10";
    // Copied before the next call, because first and second refer to the same string and the call
    // empties it.
    const std::string handedOver = first;
    std::string& second = Utils::SB();
    EXPECT_EQ(&first, &second);
    EXPECT_TRUE(second.empty());
    // Clearing a string normally keeps its storage, so the shared builder can be reused without
    // growing again.
    EXPECT_GE(second.capacity(), 400u);
    EXPECT_EQ(handedOver, "price 10");
}

TEST(Utils, RandomSignWithProbabilityBounds) {
    Engine::Random::InitState(5);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(Utils::RandomSign(1.0f), 1);
        // No value drawn is below 0, so a probability of -0.1 can never reach one.
        EXPECT_EQ(Utils::RandomSign(-0.1f), -1);
    }
    int plus = 0;
    for (int i = 0; i < 200; ++i) plus += Utils::RandomSign() == 1;
    // About 100 of 200 are expected. The wide limits only rule out a clearly lopsided result, and
    // the fixed seed makes it repeatable.
    EXPECT_GT(plus, 50);
    EXPECT_LT(plus, 150);
}

// The answer comes when the wait is over, never before; a bad address answers false.
TEST(Utils, PingAnswersAfterItsWait) {
    Engine::World::Reset();
    auto& object = Engine::World::Current().CreateObject("Pinger");
    auto* owner = object.AddComponent<Engine::Component>();
    struct Case {
        const char* address;
        bool answer;
    };
    for (const Case& c : {Case{"127.0.0.1", true}, Case{"not an address", false}}) {
        // A throwaway ping finds out whether this machine allows the socket at all. The invalid
        // address needs no such permission and is tested regardless.
        if (c.answer && !Engine::Ping(c.address).Sent()) {
            std::printf("no ICMP socket may be opened here; the loopback case is not run\n");
            continue;
        }
        Engine::LogCapture log;
        std::vector<bool> answers;
        Utils::PingIP(*owner, c.address, 0.5f, [&](bool reached) { answers.push_back(reached); });
        // 20 x 0.02 s = 0.4 s, still short of the 0.5 s wait. The next 20 frames bring it to 0.8
        // s.
        for (int f = 0; f < 20; ++f) Engine::World::Current().Step(0.02f);
        EXPECT_TRUE(answers.empty()) << c.address;
        for (int f = 0; f < 20; ++f) Engine::World::Current().Step(0.02f);
        // Comparing the whole list also proves that the callback ran exactly once.
        EXPECT_EQ(answers, std::vector<bool>{c.answer}) << c.address;
    }
    Engine::World::Reset();
}

// The integer draw 1 gives +1, 0 gives -1; with a probability, +1 exactly when it reaches the value drawn.
TEST(Utils, RandomSignFollowsItsDraws) {
    Engine::Random::InitState(77);
    std::vector<int> draws;
    // The upper bound is exclusive for integers, so the draws are 0 or 1.
    for (int i = 0; i < 16; ++i) draws.push_back(Engine::Random::Range(0, 2));
    // Both values must occur in the sample, otherwise one half of the mapping would go unchecked.
    ASSERT_NE(std::count(draws.begin(), draws.end(), 1), 0);
    ASSERT_NE(std::count(draws.begin(), draws.end(), 0), 0);
    Engine::Random::InitState(77);
    for (int draw : draws) EXPECT_EQ(Utils::RandomSign(), draw == 1 ? 1 : -1);

    Engine::Random::InitState(78);
    const float value = Engine::Random::Value();
    Engine::Random::InitState(78);
    // The same seed makes the call draw exactly this value, so equality must count as reached. The
    // next smaller float must then give -1.
    EXPECT_EQ(Utils::RandomSign(value), 1);
    Engine::Random::InitState(78);
    EXPECT_EQ(Utils::RandomSign(std::nextafter(value, 0.0f)), -1);
}

TEST(Utils, DeviceCallsGoThroughThePlatform) {
    Engine::Platform::Reset();
    EXPECT_EQ(Utils::GetAndroidBundleVersionCode(), 100);

    Engine::Platform::OverrideSdkLevel(27);
    Utils::SetRenderOutsideSafeArea(true);
    // At level 27 the request leaves the mode alone. Display cutout modes exist on Android from
    // API level 28, where the same call takes effect.
    EXPECT_EQ(Engine::Platform::DisplayCutoutMode(), Engine::Platform::CutoutModeDefault);

    Engine::Platform::OverrideSdkLevel(28);
    EXPECT_EQ(Utils::GetAndroidOperatingSystemVersionNumber(), 28);
    Utils::SetRenderOutsideSafeArea(true);
    EXPECT_EQ(Engine::Platform::DisplayCutoutMode(), Utils::CUTOUT_MODE_SHORT_EDGES);
    Utils::SetRenderOutsideSafeArea(false);
    EXPECT_EQ(Engine::Platform::DisplayCutoutMode(), Utils::CUTOUT_MODE_NEVER);

    Utils::Minimize();
    EXPECT_EQ(Engine::Platform::MoveToBackRequests(), 1);
    Engine::Platform::Reset();
}

TEST(Utils, ScramblerKeyIsASetting) {
    // Declared first, so preferences are reloaded from an empty folder and no key is set yet.
    KorVane::Tests::TempDataFolder folder;
    Engine::Preferences::Reload();
    {
        Engine::LogCapture log;
        EXPECT_FALSE(Utils::EncryptDecrypt("text").has_value());
        // Without a key the call returns no value and logs an error, rather than handing back the
        // text unscrambled.
        EXPECT_TRUE(log.Contains("key", Engine::LogLevel::Error));
    }
    Engine::Preferences::SetString(Utils::FILE_ENCRYPTION_KEY_SETTING, "0123456789abcdef");
    const std::string text = "a longer text than the sixteen-character key";
    const auto scrambled = Utils::EncryptDecrypt(text);
    ASSERT_TRUE(scrambled.has_value());
    EXPECT_NE(*scrambled, text);
    // XOR with the same key character restores the original, and index 16 uses key character 0
    // again.
    EXPECT_EQ(static_cast<char>((*scrambled)[16] ^ '0'), text[16]);  // the key wraps at 16
    // For the same reason one function serves both directions.
    EXPECT_EQ(Utils::EncryptDecrypt(*scrambled), text);
    // Removes the key so that later tests do not find it in the preferences.
    Engine::Preferences::DeleteAll();
    Engine::Preferences::Reload();
}

TEST(UniqueQueue, RefusesDuplicatesUntilDequeued) {
    UniqueQueue<int> q(8);
    EXPECT_TRUE(q.Enqueue(3));
    EXPECT_FALSE(q.Enqueue(3));
    EXPECT_TRUE(q.Enqueue(1));
    EXPECT_EQ(q.Count(), 2u);
    EXPECT_EQ(q.Peek(), 3);
    EXPECT_EQ(q.Dequeue(), 3);
    // Once dequeued, 3 is accepted again but joins behind 1, hence the order 13.
    EXPECT_TRUE(q.Enqueue(3));
    std::string order;
    for (int v : q) order += std::to_string(v);
    EXPECT_EQ(order, "13");
    q.Clear();
    EXPECT_FALSE(q.Contains(1));
    EXPECT_THROW(q.Dequeue(), std::out_of_range);
}

}  // namespace
