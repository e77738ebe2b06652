/*
 * Runs the debugging components against a fresh world and compares the text, colours, log lines
 * and materials they leave behind. Formatting is checked through static functions with fixed
 * values, the rest by attaching components to objects and calling, disabling or stepping them. The
 * overlay test goes through the whole path: it toggles the overlay, steps the world so the texts
 * fill in, then finds the text fields by node name under the active scene. World state is reset
 * around every test, but the memory source is set globally and is put back by the test that
 * replaces it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextField.h"
#include "framework/Debugging/DebugOverlay.h"
#include "framework/Debugging/FPSCounter.h"
#include "framework/Debugging/ProfilerInformation.h"
#include "framework/Debugging/MaterialReplacer.h"
#include "framework/Debugging/ScriptStopwatch.h"
#include "framework/Debugging/VersionText.h"

namespace KorVane::Tests {
namespace {

using namespace std::chrono_literals;
using Debugging::FPSCounter;

struct DebugProbesTest : ::testing::Test {
    void SetUp() override { Engine::World::Reset(); }
    void TearDown() override { Engine::World::Reset(); }
};

TEST_F(DebugProbesTest, FrameRateAndStopwatchFormats) {
    // Rates are cut down, not rounded, so 59.9 shows 59. Negative, NaN and infinite rates must all
    // come out as 0.
    const struct {
        float fps;
        const char* shown;
    } rates[] = {{59.9f, "59 FPS"},
                 {60, "60 FPS"},
                 {0.5f, "0 FPS"},
                 {-3, "0 FPS"},
                 {std::numeric_limits<float>::quiet_NaN(), "0 FPS"},
                 {std::numeric_limits<float>::infinity(), "0 FPS"}};
    for (const auto& r : rates) EXPECT_EQ(FPSCounter::Format(r.fps), r.shown) << r.fps;

    // Hundredths are cut as well: 456 ms gives 45 and 999 ms gives 99, so a time never shows a
    // second that has not passed. Hours do not wrap at a day, hence 100:00.
    const struct {
        std::chrono::nanoseconds elapsed;
        const char* shown;
    } times[] = {{0ns, "Elapsed time: 00:00:00.00"},
                 {1h + 2min + 3s + 456ms, "Elapsed time: 01:02:03.45"},
                 {59s + 999ms, "Elapsed time: 00:00:59.99"},
                 {100h, "Elapsed time: 100:00:00.00"}};
    for (const auto& t : times) EXPECT_EQ(Debugging::ScriptStopwatch::Format(t.elapsed), t.shown);
    EXPECT_EQ(Debugging::VersionText::Text(100, "1.0.100"), "Version: 100 (1.0.100)");
}

TEST_F(DebugProbesTest, FrameRateReportsColourTheCounter) {
    auto& o = Engine::World::Current().CreateObject("Fps");
    auto* text = o.AddComponent<Engine::TextField>();
    // This colour must be on the field before OnStart, because the Normal case below expects the
    // counter to give back the field's own colour.
    text->SetColor({0, 0.5f, 1, 1});
    auto* counter = o.AddComponent<FPSCounter>();
    counter->OnStart();
    const struct {
        float fps;
        FPSCounter::Grade grade;
        Engine::Color color;
    } cases[] = {{12.7f, FPSCounter::Grade::Critical, counter->CriticalColor},
                 {25, FPSCounter::Grade::Warning, counter->WarningColor},
                 {60, FPSCounter::Grade::Normal, {0, 0.5f, 1, 1}}};
    // Normal comes last on purpose: it shows that the original colour returns after the critical
    // and warning colours have overwritten it.
    for (const auto& c : cases) {
        counter->OnFrameRateUpdated(c.fps, c.grade);
        EXPECT_EQ(text->GetColor(), c.color);
        EXPECT_EQ(text->Text, FPSCounter::Format(c.fps));
    }
}

TEST_F(DebugProbesTest, StopwatchLogsHowLongItWasEnabled) {
    auto& o = Engine::World::Current().CreateObject("Probe");
    auto* watch = o.AddComponent<Debugging::ScriptStopwatch>();
    Engine::LogCapture log;
    EXPECT_EQ(log.Lines().size(), 0u);
    watch->SetEnabled(false);
    ASSERT_EQ(log.Lines().size(), 1u);
    // Only the start of the line is compared, since the hundredths depend on how long the test
    // really ran. rfind with position 0 acts as a "starts with" check.
    EXPECT_EQ(log.Lines()[0].text.rfind("Elapsed time: 00:00:00.", 0), 0u);
}

TEST_F(DebugProbesTest, MaterialReplacerFillsEverySlotOfActiveRenderers) {
    auto& world = Engine::World::Current();
    auto& root = world.CreateObject("Root");
    auto old = std::make_shared<Engine::Material>();
    auto* own = root.AddComponent<Engine::MeshRenderer>();
    own->SetSharedMaterials({old, old});
    auto& off = world.CreateObject("Off", &root.Node());
    auto* hidden = off.AddComponent<Engine::MeshRenderer>();
    hidden->SetSharedMaterials({old});
    // Hidden before the replacer arrives, so this child must keep its old material although it
    // sits under the same root.
    off.SetActive(false);

    auto replacer = std::make_unique<Debugging::MaterialReplacer>();
    auto fresh = std::make_shared<Engine::Material>();
    replacer->NewMaterial = fresh;
    // The new material is set before this call because attaching the component already does the
    // replacing: the checks follow without a step. Both slots of the root's renderer must change,
    // not just the first.
    root.AddComponent(std::move(replacer));
    EXPECT_EQ(own->SharedMaterials(), (std::vector<Engine::AssetRef<Engine::Material>>{fresh, fresh}));
    EXPECT_EQ(hidden->SharedMaterial(), old);
}

TEST_F(DebugProbesTest, OverlayKeyShowsAndHidesTheCounters) {
    auto& world = Engine::World::Current();
    EXPECT_FALSE(Debugging::DebugOverlay::Toggle());  // no scene yet
    world.SetActiveScene(world.CreateScene("Main"));
    // A fixed byte count makes the memory line predictable: 2345678 is shown as 2.3M.
    Engine::ProcessMemory::SetSource([] { return std::optional<std::int64_t>(2345678); });
    ASSERT_TRUE(Debugging::DebugOverlay::Toggle());
    ASSERT_TRUE(Debugging::DebugOverlay::Shown());
    world.Step(0.6f);
    world.Step(0.02f);
    // The overlay is looked up as the last root of the active scene, so a root created after the
    // first successful toggle would break this lookup.
    const Engine::SceneNode* overlay = world.ActiveScene()->RootNodes().back();
    const auto* fps = overlay->Find("Frame rate")->Owner().GetComponent<Engine::TextField>();
    const auto* counters = overlay->Find("Renderer")->Owner().GetComponent<Engine::TextField>();
    EXPECT_NE(fps->Text.find(" FPS"), std::string::npos);
    EXPECT_EQ(counters->Text.rfind("Draw Calls: ", 0), 0u);
    EXPECT_EQ(overlay->Find("Memory")->Owner().GetComponent<Engine::TextField>()->Text, "Memory: 2.3M");
    Engine::ProcessMemory::SetSource({});
    // Toggle returns true here although it hides the overlay. Its result says whether the switch
    // could be made, and Shown tells the resulting state.
    ASSERT_TRUE(Debugging::DebugOverlay::Toggle());
    EXPECT_FALSE(Debugging::DebugOverlay::Shown());
    // One frame runs while the overlay is hidden, and the next toggle must still bring it back.
    world.Step(0.02f);
    ASSERT_TRUE(Debugging::DebugOverlay::Toggle());
    EXPECT_TRUE(Debugging::DebugOverlay::Shown());
}

}  // namespace
}  // namespace KorVane::Tests
