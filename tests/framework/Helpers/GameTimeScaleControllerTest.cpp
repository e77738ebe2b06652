/*
 * Steps a world frame by frame and follows how the controller moves the engine's time scale to a
 * target, taking physics step and audio pitch with it. A transition eases with easeOutQuart and
 * lasts two real seconds per unit of change; the controller enables itself at the start and
 * disables itself on arrival. Pause and immediate changes skip the easing. Time scale and fixed
 * step are engine-wide values, so each test begins with a reset world and one settling frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/Helpers/GameTimeScaleController.h"

using KorVane::Helpers::Easing;
using KorVane::Helpers::GameTimeScaleController;

namespace {

class GameTimeScaleControllerTest : public ::testing::Test {
protected:
    // Fifty frames make a second, so a change by 1 takes about 100 frames.
    static constexpr float DT = 0.02f;

    void SetUp() override {
        Engine::World::Reset();
        // Fetched after the reset, so that the pointer does not come from the world that was just
        // cleared.
        controller = GameTimeScaleController::Instance();
        a = Source("a");
        b = Source("b");
        Frame();  // the first frame ends the zero-length transition of the start
    }
    void TearDown() override { Engine::World::Reset(); }

    static Engine::AudioSource* Source(const char* name) {
        return Engine::World::Current().CreateObject(name).AddComponent<Engine::AudioSource>();
    }
    static void Frame() { Engine::World::Current().Step(DT); }
    static float Scale() { return Engine::Time::TimeScale(); }
    static Engine::PhysicsWorld& Physics() { return Engine::World::Current().System<Engine::PhysicsWorld>(); }

    GameTimeScaleController* controller = nullptr;
    Engine::AudioSource* a = nullptr;
    Engine::AudioSource* b = nullptr;
};

}  // namespace

TEST_F(GameTimeScaleControllerTest, StartFrameSettlesOnTheTargetAndDisables) {
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(controller->Enabled());
    controller->SetTimeScale(1);  // the current value: zero length
    EXPECT_TRUE(controller->Enabled());
    Frame();
    EXPECT_FALSE(controller->Enabled());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(GameTimeScaleControllerTest, EasesToZeroOverTwoRealSecondsWithPhysicsAndPitchFollowing) {
    controller->SetTimeScale(0);
    EXPECT_EQ(controller->TimeScale(), 0.0f);  // the target, not the engine's value
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // Counts down in the same float steps as the transition. Repeated subtraction of 0.02 rounds,
    // which is why the frame count below may be off by one.
    float remaining = 2.0f;
    int frames = 0;
    while (controller->Enabled()) {
        Frame();
        ++frames;
        remaining -= DT;
        // With one second left the progress is 0.5 and the scale is 1 - 0.9375 = 0.0625. The fixed
        // step would then be 0.00125 and is held at its floor of 0.002.
        const float expected =
            remaining <= 0 ? 0.0f
                           : std::max(0.0f, Easing::Ease(1, 0, 1 - remaining / 2, Easing::EaseType::easeOutQuart));
        ASSERT_FLOAT_EQ(Scale(), expected) << frames;
        ASSERT_FLOAT_EQ(Engine::Time::FixedDeltaTime(), std::max(expected * 0.02f, 0.002f));
        ASSERT_FLOAT_EQ(a->Pitch, expected);
        ASSERT_FLOAT_EQ(b->Pitch, expected);
        // Ends the test instead of looping forever if the controller fails to disable itself.
        ASSERT_LT(frames, 200);
    }
    EXPECT_NEAR(frames, 100, 1);
    EXPECT_FLOAT_EQ(Engine::Time::FixedDeltaTime(), 0.002f);
}

TEST_F(GameTimeScaleControllerTest, SmallerChangesStartPartWayAlongTheCurve) {
    // A change of 0.8 gets 1.6 seconds. After one frame 1.58 are left, progress is 0.21, and the
    // scale is 1 - 0.8 * 0.61, about 0.51.
    controller->SetTimeScale(0.2f);
    Frame();
    // The progress starts at 1 - 0.8: the first frame already shows about half the way.
    EXPECT_NEAR(Scale(), 0.51f, 0.02f);
    int frames = 1;
    while (controller->Enabled() && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames * DT, 1.6f, DT * 1.5f);
    EXPECT_FLOAT_EQ(Scale(), 0.2f);
}

TEST_F(GameTimeScaleControllerTest, LargerChangesHoldTheScaleAtZeroFirst) {
    controller->SetTimeScaleImmediate(0.5f);
    // A change of 1.5 takes 3 seconds and starts at progress -0.5, where the curve lies far below
    // its start. The scale is cut off at 0 until about 2.15 seconds are left, hence some 0.85
    // seconds at zero.
    controller->SetTimeScale(2);
    int zeroFrames = 0, frames = 0;
    while (controller->Enabled() && frames < 400) {
        Frame();
        ++frames;
        if (Scale() == 0) ++zeroFrames;
    }
    EXPECT_NEAR(zeroFrames * DT, 0.85f, 0.05f);
    EXPECT_NEAR(frames * DT, 3.0f, DT * 1.5f);
    EXPECT_EQ(Scale(), 2.0f);
}

TEST_F(GameTimeScaleControllerTest, PauseStopsAtOnceAndResumeEasesBack) {
    // Gives the step a known value first, so the check after the pause can show that it was not
    // touched.
    Engine::Time::SetFixedDeltaTime(0.02f);
    controller->PauseGameplay();
    EXPECT_TRUE(controller->GamePaused());
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(a->Pitch, 0.0f);
    EXPECT_EQ(b->Pitch, 0.0f);
    EXPECT_FALSE(Physics().AutomaticStepping());
    EXPECT_FLOAT_EQ(Engine::Time::FixedDeltaTime(), 0.02f);  // the physics step is left alone
    // A frame that passes during the pause must not ease the scale away from zero.
    Frame();
    EXPECT_EQ(Scale(), 0.0f);

    controller->ResumeGameplay();
    EXPECT_FALSE(controller->GamePaused());
    EXPECT_TRUE(Physics().AutomaticStepping());
    // The target is back at its value from before the pause, while the engine's scale still has to
    // ease up from 0, which takes the full two seconds.
    EXPECT_EQ(controller->TimeScale(), 1.0f);
    Frame();
    EXPECT_GT(Scale(), 0.0f);
    EXPECT_LT(Scale(), 1.0f);
    int frames = 1;
    while (controller->Enabled() && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames * DT, 2.0f, DT * 1.5f);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(a->Pitch, 1.0f);
}

TEST_F(GameTimeScaleControllerTest, ExcludedSourcesKeepTheirPitch) {
    a->Pitch = 0.7f;
    controller->ExcludedAudioSources = {a};
    controller->SetTimeScaleImmediate(0.3f);
    EXPECT_EQ(a->Pitch, 0.7f);
    EXPECT_FLOAT_EQ(b->Pitch, 0.3f);
    controller->SetTimeScale(1);
    // Two seconds of frames, more than the 1.4 that a change of 0.7 needs, so the transition has
    // ended.
    for (int i = 0; i < 100; ++i) Frame();
    EXPECT_EQ(a->Pitch, 0.7f);
    EXPECT_FLOAT_EQ(b->Pitch, 1.0f);
}

TEST_F(GameTimeScaleControllerTest, SourcesMadeDuringATransitionAreCaughtAndDestroyedOnesAreSkipped) {
    controller->AffectAudio = false;
    controller->PauseGameplay();  // the pause keeps its collection
    // The collection made by the pause still lists this source, so the frames after the resume
    // have to step over a destroyed entry.
    Engine::World::Current().Destroy(a->Owner());
    Frame();
    controller->ResumeGameplay();
    for (int i = 0; i < 20; ++i) Frame();  // writes pitch through the kept collection
    EXPECT_GT(b->Pitch, 0.0f);

    controller->AffectAudio = true;
    controller->SetTimeScale(0.5f);
    Frame();
    // Created after the transition has begun; one more frame must be enough for it to be found and
    // given the current scale.
    Engine::AudioSource* late = Source("late");
    Frame();
    EXPECT_FLOAT_EQ(late->Pitch, Scale());
}
