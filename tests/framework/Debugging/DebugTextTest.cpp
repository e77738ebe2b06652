/*
 * Follows messages from the static DebugText calls to their three outputs: the overlay's text
 * field, the engine log and the server writer. MakeOverlay builds the overlay with its switches
 * already set, and tests that leave it out show that log and server work without one. Lines age
 * only when the world is stepped, so the tests drive time through Step or Seconds and then look at
 * the text or the stored messages. The server writer is static and points into the fixture, so
 * each test installs its own and removes it at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/TextField.h"
#include "framework/Debugging/DebugText.h"

using KorVane::Debugging::DebugText;
using KorVane::Debugging::LogType;

namespace {

class DebugTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        // The lambda captures this fixture, so the writer must be cleared in TearDown before the
        // fixture is destroyed.
        DebugText::ServerWriter = [this](LogType type, const std::string& text) { server.emplace_back(type, text); };
    }
    void TearDown() override {
        DebugText::ServerWriter = nullptr;
        Engine::World::Reset();
    }

    // The overlay object as a scene would hold it; the fields are set before creation runs.
    DebugText* MakeOverlay(bool debugLogEnabled = true, bool serverLogEnabled = true) {
        auto& world = Engine::World::Current();
        world.BeginConstruction();
        auto& object = world.CreateObject("DebugText");
        text = object.AddComponent<Engine::TextField>();
        DebugText* overlay = object.AddComponent<DebugText>();
        overlay->debugLogEnabled = debugLogEnabled;
        overlay->serverLogEnabled = serverLogEnabled;
        // Creation runs here and reads the switches. With debugLogEnabled false the object is
        // already inactive when this returns.
        world.EndConstruction({&object});
        return overlay;
    }
    static void Seconds(float seconds, float dt = 0.5f) {
        // The small tolerance stops rounding in the running sum from adding an extra step: 6.5
        // seconds at 0.5 gives exactly 13 steps.
        for (float t = 0; t < seconds - 1e-4f; t += dt) Engine::World::Current().Step(dt);
    }
    int ShownLines() const {
        // Empty text needs its own case, because counting line breaks plus one would report one
        // line.
        if (text->Text.empty()) return 0;
        return 1 + static_cast<int>(std::count(text->Text.begin(), text->Text.end(), '\n'));
    }

    Engine::TextField* text = nullptr;
    std::vector<std::pair<LogType, std::string>> server;
};

}  // namespace

TEST_F(DebugTextTest, SixtyLinesShowFiftyThenTheRestForTheirFullDuration) {
    DebugText* overlay = MakeOverlay();
    for (int i = 0; i < 60; ++i) DebugText::Log("line " + std::to_string(i), 7.0f, LogType::Log, false);
    // This step already uses 0.5 of the 7 seconds for the fifty shown lines. The other ten are
    // waiting and keep their full time.
    Engine::World::Current().Step(0.5f);
    EXPECT_EQ(ShownLines(), 50);
    EXPECT_EQ(text->Text.rfind("line 0\nline 1\n", 0), 0u);
    EXPECT_EQ(text->Text.find("line 50"), std::string::npos);
    Seconds(6.5f);  // 7 s in all
    // At 7 seconds the first fifty expire and the waiting ten take their place in the same step,
    // without being charged for that step.
    EXPECT_EQ(ShownLines(), 10);
    EXPECT_EQ(text->Text.rfind("line 50\n", 0), 0u);
    Seconds(6.5f);  // the waiting ten did not age while they waited
    EXPECT_EQ(ShownLines(), 10);
    // The ten have now aged 6.5 seconds, so this last half second brings them to 7 and empties the
    // overlay.
    Seconds(0.5f);
    EXPECT_TRUE(overlay->Messages().empty());
    EXPECT_EQ(text->Text, "");
}

TEST_F(DebugTextTest, ColouredVariantsAndTheirLogTypes) {
    MakeOverlay();
    Engine::LogCapture capture;
    DebugText::LogWarning("careful");
    DebugText::LogError("broken");
    DebugText::LogSuccess("done");
    Engine::World::Current().Step(0.1f);
    EXPECT_EQ(text->Text, "<color=yellow>careful</color>\n<color=red>broken</color>\n<color=green>done</color>");
    EXPECT_TRUE(capture.Contains("<color=yellow>careful</color>", Engine::LogLevel::Warning));
    EXPECT_TRUE(capture.Contains("<color=red>broken</color>", Engine::LogLevel::Error));
    EXPECT_TRUE(capture.Contains("<color=green>done</color>", Engine::LogLevel::Info));
    // Forwarding to the server has to be asked for in the call; by default nothing is sent.
    EXPECT_TRUE(server.empty());
}

TEST_F(DebugTextTest, ErrorForTheServerWithoutAnOverlay) {
    Engine::LogCapture capture;
    // The last two arguments turn on the log and the server. The log gets the coloured text, the
    // server the bare message.
    DebugText::LogError("ad failed", 21, true, true);
    EXPECT_TRUE(capture.Contains("<color=red>ad failed</color>", Engine::LogLevel::Error));
    ASSERT_EQ(server.size(), 1u);
    EXPECT_EQ(server[0].first, LogType::Error);
    EXPECT_EQ(server[0].second, "ad failed");  // plain text, no colour tags
}

TEST_F(DebugTextTest, ExceptionsAndExpiredLinesNeverShow) {
    DebugText* overlay = MakeOverlay();
    Engine::LogCapture capture;
    DebugText::Log("boom", 7, LogType::Exception);
    DebugText::Log("gone", 0);
    DebugText::Log("gone too", -1);
    // The exception was never queued, so just the two lines with durations of 0 and -1 are counted
    // here.
    EXPECT_EQ(overlay->Messages().size(), 2u);  // appended, removed by the next ageing
    Engine::World::Current().Step(0.1f);
    EXPECT_TRUE(overlay->Messages().empty());
    EXPECT_EQ(text->Text, "");
    // The exception is kept off the overlay but still reaches the log, at Info level.
    EXPECT_TRUE(capture.Contains("boom", Engine::LogLevel::Info));
}

TEST_F(DebugTextTest, DisabledOverlayDeactivatesButConsoleAndServerStillWork) {
    DebugText* overlay = MakeOverlay(false);
    EXPECT_FALSE(overlay->Owner().ActiveSelf());
    Engine::LogCapture capture;
    DebugText::LogWarning("still logged", 14, true, true);
    EXPECT_TRUE(overlay->Messages().empty());
    EXPECT_TRUE(capture.Contains("still logged", Engine::LogLevel::Warning));
    EXPECT_EQ(server.size(), 1u);
}

TEST_F(DebugTextTest, ServerSwitchOffStopsForwarding) {
    MakeOverlay(true, false);
    // The call asks for the server, but the overlay's own switch is off and wins.
    DebugText::LogError("private", 21, false, true);
    EXPECT_TRUE(server.empty());
}

TEST_F(DebugTextTest, FloodDropsTheOldestWaitingLinesWithOneWarning) {
    DebugText* overlay = MakeOverlay();
    Engine::LogCapture capture;
    // One hundred lines more than the shown and waiting limits can hold together, so exactly one
    // hundred must be dropped.
    const int total = DebugText::MAX_MESSAGES_TO_DISPLAY + DebugText::MAX_MESSAGES_WAITING + 100;
    for (int i = 0; i < total; ++i) DebugText::Log("flood " + std::to_string(i), 7, LogType::Log, false);
    const auto& lines = overlay->Messages();
    ASSERT_EQ(static_cast<int>(lines.size()), DebugText::MAX_MESSAGES_TO_DISPLAY + DebugText::MAX_MESSAGES_WAITING);
    EXPECT_EQ(lines[49].message, "flood 49");   // the shown lines stay
    EXPECT_EQ(lines[50].message, "flood 150");  // the oldest waiting ones went
    EXPECT_EQ(lines.back().message, "flood " + std::to_string(total - 1));
    // A hundred dropped lines must not turn into a hundred warnings.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 1);
}

TEST_F(DebugTextTest, WorldAnchoredLinesIgnoreTheLevelFilterAndAge) {
    DebugText* overlay = MakeOverlay();
    auto& target = Engine::World::Current().CreateObject("Target");
    // With Log an exception would be left out, but here it is stored. No colour is given and its
    // type supplies none, so the colour stays empty.
    DebugText::Log3D(Engine::Vector3(1, 2, 3), "plain", std::nullopt, 1.0f, LogType::Exception, false);
    DebugText::Log3D(target.Node(), "warn", std::nullopt, 1.0f, LogType::Warning, false);
    DebugText::LogError3D(Engine::Vector3(), "bad", 3.0f, false);
    const auto& lines = overlay->Messages3D();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FALSE(lines[0].color.has_value());
    // Without an explicit colour, the Warning type supplies this yellow.
    EXPECT_EQ(lines[1].color, Engine::Color(1, 235 / 255.0f, 4 / 255.0f, 1));
    EXPECT_EQ(lines[1].transform.Get(), &target);
    EXPECT_EQ(lines[2].message, "bad");  // stored without tags
    Seconds(1.0f);
    // After one second the two lines with a duration of 1 are gone and the one with 3 remains.
    EXPECT_EQ(overlay->Messages3D().size(), 1u);
}
