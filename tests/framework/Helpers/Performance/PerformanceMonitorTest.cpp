/*
 * Checks how frame rate, set-pass calls and main-thread time are graded into a status and a score,
 * and how three adapters turn the smoothed score into camera, fog, LOD and render-scale settings.
 * The grade tests feed tables of limits straight to the static grading functions. The fixture
 * tests publish counters, step the world by a fixed delta and then read the monitor singleton.
 * World, quality settings, render settings and counters are process-wide, so the fixture resets
 * them before and after a test. Settings an adapter must later restore have to be written before
 * that adapter is added.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/FrameTiming.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderCounters.h"
#include "engine/render/RenderSettings.h"
#include "framework/Helpers/Performance/CameraCullingAdapter.h"
#include "framework/Helpers/Performance/LODBiasAdapter.h"
#include "framework/Helpers/Performance/PerformanceMonitor.h"
#include "framework/Helpers/Performance/RenderScaleAdapter.h"

using namespace KorVane::Helpers::Performance;
using Engine::QualitySettings;
using Engine::RenderSettings;

namespace {

// Spends the given thread CPU time in every update, as a slow frame would.
class Burner : public Engine::Component {
public:
    // 0.04 s is 40 ms, above the 33.3 ms that the main-thread test expects to be exceeded.
    double seconds = 0.04;
    void OnUpdate() override {
        const double start = Engine::FrameTiming::ThreadCpuSeconds();
        // Spins on the thread's own CPU clock. A sleep would hardly advance that clock, so it
        // would not register as main-thread work.
        while (Engine::FrameTiming::ThreadCpuSeconds() - start < seconds) {}
    }
};

struct MonitorTest : ::testing::Test {
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        Engine::World::Reset();
        QualitySettings::ResetToDefaults();
        RenderSettings::ResetToDefaults();
        Engine::RenderCounters::Publish({});
    }
    // Simulated time is what counts here: 10 frames at 35 fps advance the world by 10 / 35 = 0.286
    // s, however long they really take.
    static void Frames(int n, float fps) {
        for (int i = 0; i < n; ++i) Engine::World::Current().Step(1.0f / fps);
    }
};

TEST(PerformanceGrades, FrameRateBands) {
    struct Case {
        float fps, critical, warning, target;
        CriticalityStatus status;
        float score;
    };
    // The score rises from 0 at critical to 0.5 at warning and on to 1 at target: 35 gives 0.5 x
    // (35 - 30) / (40 - 30) = 0.25. Above target the same line goes on, so 120 gives 0.5 + 0.5 x
    // (120 - 40) / (60 - 40) = 2.5. A value equal to a limit belongs to the worse band, as 30 and
    // 40 show. With no room between warning and target the score is 1.
    const Case cases[] = {
        {35, 30, 40, 60, CriticalityStatus::Warning, 0.25f}, {40, 30, 40, 60, CriticalityStatus::Warning, 0.5f},
        {30, 30, 40, 60, CriticalityStatus::Critical, 0},    {60, 30, 40, 60, CriticalityStatus::Good, 1},
        {120, 30, 40, 60, CriticalityStatus::Good, 2.5f},  // uncapped
        {50, 30, 40, 40, CriticalityStatus::Good, 1},      // target equal to warning
        {50, 30, 40, 35, CriticalityStatus::Good, 1},      // target below warning
        {35, 40, 30, 60, CriticalityStatus::Critical, 0},  // warning below critical
    };
    for (const Case& c : cases) {
        const auto g = PerformanceMonitor::GradeFrameRate(c.fps, c.critical, c.warning, c.target);
        EXPECT_EQ(g.status, c.status) << c.fps << " " << c.target;
        EXPECT_NEAR(g.score, c.score, 1e-6) << c.fps << " " << c.target;
    }
}

TEST(PerformanceGrades, CostBands) {
    struct Case {
        float value, warning, critical;
        CriticalityStatus status;
        float score;
    };
    // Cost runs the other way: 1 at the warning limit, falling to 0 at the critical one, so 25
    // between 20 and 30 gives (25 - 30) / (20 - 30) = 0.5. Here a value equal to a limit still
    // belongs to the better band.
    const Case cases[] = {
        {25, 20, 30, CriticalityStatus::Warning, 0.5f},
        {30, 20, 30, CriticalityStatus::Warning, 0},
        {31, 20, 30, CriticalityStatus::Critical, 0},
        {20, 20, 30, CriticalityStatus::Good, 1},
        {25, 25, 25, CriticalityStatus::Good, 1},
        {26, 25, 25, CriticalityStatus::Critical, 0},
        {25, 16.6f, 33.3f, CriticalityStatus::Warning, (25 - 33.3f) / (16.6f - 33.3f)},
        {40, 16.6f, 33.3f, CriticalityStatus::Critical, 0},
    };
    for (const Case& c : cases) {
        const auto g = PerformanceMonitor::GradeCost(c.value, c.warning, c.critical);
        EXPECT_EQ(g.status, c.status) << c.value;
        EXPECT_NEAR(g.score, c.score, 1e-6) << c.value;
        // Equal limits such as 25 and 25 would make the interpolation divide by zero, so the score
        // must come from the band alone.
        EXPECT_TRUE(std::isfinite(g.score));
    }
}

TEST_F(MonitorTest, GradesThirtyFiveFpsAndTwentyFiveSetPassCalls) {
    Engine::RenderCounters::Publish({.drawCalls = 40, .setPassCalls = 25, .triangles = 900, .vertices = 1200});
    PerformanceMonitor* monitor = PerformanceMonitor::Instance();
    int windows = 0;
    monitor->OnFrameRateUpdated.Subscribe([&](PerformanceMonitor&) { ++windows; });

    Frames(10, 35);  // the first window is still open: the frame-rate score stays 1
    EXPECT_EQ(windows, 0);
    EXPECT_EQ(monitor->FpsPerformance(), 1);
    EXPECT_EQ(monitor->SetPassCalls(), 25);
    EXPECT_EQ(monitor->DrawCalls(), 40);
    EXPECT_EQ(monitor->SetPassCallsCriticality(), CriticalityStatus::Warning);
    // Set-pass calls are graded from the published counters without waiting for a frame-rate
    // window to close.
    EXPECT_NEAR(monitor->SetPassCallsPerformance(), 0.5f, 1e-6);

    Frames(30, 35);  // two windows closed; the second counts exactly its own frames
    EXPECT_EQ(windows, 2);
    EXPECT_EQ(monitor->FrameRate(), 35);
    EXPECT_EQ(monitor->FrameRateCriticality(), CriticalityStatus::Warning);
    EXPECT_NEAR(monitor->FpsPerformance(), 0.25f, 1e-3);
    // The total fits a half weight for frame rate and a quarter each for set-pass calls and
    // main-thread time: 0.5 x 0.25 + 0.25 x 0.5 + 0.25 x 1 = 0.5.
    EXPECT_NEAR(monitor->Performance(), 0.5f, 1e-3);

    // The average closes 5 % of the remaining gap every frame.
    const float before = monitor->PerformanceAverage() - monitor->Performance();
    Frames(1, 35);
    EXPECT_NEAR(monitor->PerformanceAverage() - monitor->Performance(), before * 0.95f, 1e-4);
    // 0.95 to the power of 300 is about 0.0000002, so practically nothing of the starting gap is
    // left.
    Frames(300, 35);
    EXPECT_NEAR(monitor->PerformanceAverage(), 0.5f, 1e-3);
}

TEST_F(MonitorTest, MeasuresTheMainThreadsOwnTime) {
    PerformanceMonitor* monitor = PerformanceMonitor::Instance();
    Frames(3, 60);
    EXPECT_EQ(monitor->MainThreadTimeCriticality(), CriticalityStatus::Good);
    EXPECT_LT(monitor->MainThreadTime(), 16.6f);

    // The simulated delta stays at 1/60 s, so only the measured CPU time can change the grade.
    Engine::World::Current().CreateObject("Slow").AddComponent<Burner>();
    Frames(3, 60);
    EXPECT_GT(monitor->MainThreadTime(), 33.3f);
    EXPECT_EQ(monitor->MainThreadTimeCriticality(), CriticalityStatus::Critical);
    EXPECT_EQ(monitor->MainThreadTimePerformance(), 0);
    // With main-thread time scoring 0, its quarter of the total is lost even if the other scores
    // are still 1.
    EXPECT_LE(monitor->Performance(), 0.75f);
}

TEST_F(MonitorTest, AdaptersFollowTheAverageAndGiveTheSceneBackOnUnload) {
    Engine::Scene& menu = Engine::World::Current().CreateScene("Menu");
    Engine::Scene& gameplay = Engine::World::Current().CreateScene("Gameplay");
    // Gameplay is active while the camera is created, so the adapters live in the scene that is
    // unloaded later.
    Engine::World::Current().SetActiveScene(gameplay);
    RenderSettings::SetFogStartDistance(200);
    RenderSettings::SetFogEndDistance(900);
    QualitySettings::SetLodBias(1.5f);
    QualitySettings::SetRenderScale(1);

    Engine::SceneObject& cameraObject = Engine::World::Current().CreateObject("Camera");
    auto* camera = cameraObject.AddComponent<Engine::Camera>();
    camera->FarClip = 1000;
    cameraObject.AddComponent<CameraCullingAdapter>();
    cameraObject.AddComponent<LODBiasAdapter>();
    cameraObject.AddComponent<RenderScaleAdapter>();

    Engine::RenderCounters::Publish({.setPassCalls = 25});
    // Enough frames for the average to settle, as the expected values below all assume an average
    // of 0.5.
    Frames(400, 35);
    // Average 0.5: far = 10 + 0.5 x 990; fog start between 200 x 10 / 1000 and 200.
    EXPECT_NEAR(camera->FarClip, 505, 1);
    EXPECT_NEAR(RenderSettings::FogEndDistance(), camera->FarClip, 1e-3);
    EXPECT_NEAR(RenderSettings::FogStartDistance(), 2 + 0.5f * 198, 0.5f);
    // The bias ends at 0.5 itself. Scaling the initial 1.5 by the average would have given 0.75.
    EXPECT_NEAR(QualitySettings::LodBias(), 0.5f, 1e-3);
    EXPECT_NEAR(QualitySettings::RenderScale(), 0.7f, 1e-6);

    // Menu takes over first, so an active scene remains once Gameplay is gone.
    Engine::World::Current().SetActiveScene(menu);
    Engine::World::Current().UnloadScene(gameplay);
    Frames(1, 35);
    // Fog, LOD bias and render scale are global and outlive the scene. The exact comparisons
    // require the stored values to come back, not a recomputed approximation.
    EXPECT_EQ(RenderSettings::FogStartDistance(), 200);
    EXPECT_EQ(RenderSettings::FogEndDistance(), 900);
    EXPECT_EQ(QualitySettings::LodBias(), 1.5f);
    EXPECT_EQ(QualitySettings::RenderScale(), 1);
}

TEST_F(MonitorTest, RenderScaleWaitsASecondAndNeverDropsBelowHalf) {
    Engine::RenderCounters::Publish({.setPassCalls = 40});
    Engine::World::Current().CreateObject("Adapter").AddComponent<RenderScaleAdapter>();
    Frames(22, 25);  // 0.88 s at a critical rate: not adapted before the first second
    EXPECT_EQ(QualitySettings::RenderScale(), 1);
    // 28 frames at 25 fps are 1.12 s, past the waiting time.
    Frames(6, 25);
    EXPECT_LT(QualitySettings::RenderScale(), 1);
    Frames(600, 25);
    // Frame rate and set-pass calls both score 0 here, which leaves only the main thread's
    // quarter.
    EXPECT_NEAR(PerformanceMonitor::Instance()->PerformanceAverage(), 0.25f, 1e-3);
    EXPECT_NEAR(QualitySettings::RenderScale(), 0.5f, 1e-6);
}

}  // namespace
