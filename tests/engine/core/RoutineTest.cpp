/*
 * Checks coroutine tasks that wait on frames, time, conditions or completions, and how they end
 * with their owner. Launch or StartRoutine starts a task, and Frames steps the world so that its
 * waits can finish. Counters and log entries show how far a task got, while Guard shows when its
 * frame was destroyed.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Routines.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace Engine;
using namespace CoreTest;

namespace {
class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    World& world = World::Current();
};

struct Guard {
    int* destroyed;
    // Counts destruction through a pointer, because the guard lives inside the coroutine frame and
    // is gone by the time a test looks.
    ~Guard() { ++*destroyed; }
};

Task<int> Twice(int v) {
    co_await NextFrame();
    co_return v * 2;
}

Task<> Counter(int& steps, int& unwound) {
    // The loop below has no exit, so this guard is destroyed only when the coroutine is torn down
    // from outside while it waits.
    Guard g{&unwound};
    for (;;) {
        co_await NextFrame();
        ++steps;
    }
}
}  // namespace

TEST_F(RoutineTest, WaitsResumeInLaterFramesAndTasksReturnValues) {
    std::vector<std::string> log;
    // The closure is held in a variable because the coroutine reaches its captures through it; a
    // temporary would be gone after the first wait.
    auto routine = [&]() -> Task<> {
        log.push_back("begin");
        co_await NextFrame();
        log.push_back("frame");
        const int v = co_await Twice(21);
        log.push_back("value " + std::to_string(v));
        co_await WaitForSeconds(0.25f);
        log.push_back("scaled");
        co_await WaitUntil([&] { return log.size() > 100 || Time::FrameCount() >= 10; });
        log.push_back("until");
    };
    Launch(routine());
    // Launch runs the task at once up to its first wait, without a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    Frames(1);
    EXPECT_EQ(log.back(), "frame");
    Frames(1);
    EXPECT_EQ(log.back(), "value 42");
    // The 0.25 second wait began in frame 2. Two frames of 0.1 bring it to 0.2, still short; the
    // next one reaches 0.3 and ends it.
    Frames(2);
    EXPECT_EQ(log.back(), "value 42");
    Frames(1);
    EXPECT_EQ(log.back(), "scaled");
    // These make 1 + 1 + 2 + 1 + 5 = 10 frames in all, which satisfies the FrameCount() >= 10
    // condition.
    Frames(5);
    EXPECT_EQ(log.back(), "until");
    EXPECT_EQ(Routines::WaitingCount(), 0);
}

TEST_F(RoutineTest, RealtimeWaitsIgnoreTimeScaleAndScaledWaitsDoNot) {
    int real = 0, scaled = 0;
    auto r = [&]() -> Task<> {
        co_await WaitForSecondsRealtime(0.2f);
        ++real;
    };
    auto s = [&]() -> Task<> {
        co_await WaitForSeconds(0.2f);
        ++scaled;
    };
    Launch(r());
    Launch(s());
    Time::SetTimeScale(0);
    // Three frames of 0.1 pass the 0.2 second realtime wait, while scaled time stands still at
    // scale 0.
    Frames(3);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
}

TEST_F(RoutineTest, ComponentRoutinesStopWhenDisabledOrDestroyedAndUnwind) {
    int steps = 0, unwound = 0;
    Probe* p = world.CreateObject("o").AddComponent<Probe>();
    p->StartRoutine(Counter(steps, unwound));
    Frames(3);
    EXPECT_EQ(steps, 3);
    p->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(unwound, 1);

    p->SetEnabled(true);
    // Enabling again does not revive the stopped routine, so a new one is started. One frame takes
    // steps from 3 to 4; it would be 5 if the old routine had resumed too.
    p->StartRoutine(Counter(steps, unwound));
    Frames(1);
    world.Destroy(p->Owner());
    Frames(2);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(unwound, 2);
}

TEST_F(RoutineTest, AsyncMethodWithAnOwnerStopsWhenTheOwnerGoes) {
    int steps = 0, unwound = 0;
    SceneObject& owner = world.CreateObject("owner");
    // The owner here is a scene object, not a component, and destroying it ends the task in the
    // same way.
    Launch(Counter(steps, unwound), owner);
    Frames(2);
    world.Destroy(owner);
    Frames(2);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(unwound, 1);
}

TEST_F(RoutineTest, CompletionResumesTheWaiterWithItsValue) {
    Completion<std::string> done;
    std::string got;
    auto waiter = [&]() -> Task<> { got = co_await done; };
    Launch(waiter());
    EXPECT_TRUE(got.empty());
    // Set resumes the waiter inside the call, so the value has arrived without a frame being
    // stepped.
    done.Set("reply");
    EXPECT_EQ(got, "reply");
}
