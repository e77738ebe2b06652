/*
 * Checks method calls scheduled by name on a component: delayed, repeating, cancelled and
 * misnamed. Each test uses a single Probe whose Hit method counts its calls, and steps the world
 * in frames of 0.1 seconds so that due times can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace Engine;
using namespace CoreTest;

namespace {
class ScheduleTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Calls().clear();
        probe = world.CreateObject("o").AddComponent<Probe>();
    }
    void TearDown() override { World::Reset(); }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    World& world = World::Current();
    Probe* probe = nullptr;
};
}  // namespace

TEST_F(ScheduleTest, DelayedCallRunsOnceAfterItsDelayOnScaledTime) {
    probe->Schedule("Hit", 0.25f);
    EXPECT_TRUE(probe->IsScheduled("Hit"));
    // Two frames reach 0.2, before the call is due at 0.25; the third reaches 0.3 and runs it,
    // after which nothing is left scheduled.
    Frames(2);
    EXPECT_EQ(probe->Hits, 0);
    Frames(1);
    EXPECT_EQ(probe->Hits, 1);
    EXPECT_FALSE(probe->IsScheduled());
    Frames(5);
    EXPECT_EQ(probe->Hits, 1);

    probe->Schedule("Hit", 0.05f);
    Time::SetTimeScale(0);
    Frames(5);
    EXPECT_EQ(probe->Hits, 1) << "paused time holds delayed calls";
    Time::SetTimeScale(1);
    Frames(1);
    EXPECT_EQ(probe->Hits, 2);
}

TEST_F(ScheduleTest, RepeatingCallsRunAtTheirIntervalUntilCancelled) {
    probe->ScheduleRepeating("Hit", 0.1f, 0.2f);
    Frames(6);  // due at 0.1, 0.3, 0.5
    EXPECT_EQ(probe->Hits, 3);
    probe->CancelScheduled("Hit");
    // Had the repetition not been cancelled, these frames would have run it at 0.7, 0.9 and 1.1.
    Frames(5);
    EXPECT_EQ(probe->Hits, 3);
    // A first delay of 0 still does not run the method inside this call, so cancelling before the
    // next frame leaves the count at 3.
    probe->ScheduleRepeating("Hit", 0, 0.1f);
    probe->CancelAllScheduled();
    Frames(3);
    EXPECT_EQ(probe->Hits, 3);
}

TEST_F(ScheduleTest, UnknownNamesAreLoggedAndCallsDieWithTheirTarget) {
    LogCapture log;
    probe->Schedule("NoSuchMethod", 0.1f);
    EXPECT_TRUE(log.Contains("NoSuchMethod", LogLevel::Error));
    EXPECT_FALSE(probe->IsScheduled());
    EXPECT_FALSE(probe->CallByName("NoSuchMethod"));

    probe->Schedule("Hit", 0.1f);
    // The Ref tests false once its target is destroyed, whereas the raw probe pointer must not be
    // used after that.
    Ref<Probe> ref = probe;
    world.Destroy(probe->Owner());
    Frames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Only("hit").size(), 0u);
}
