#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/Gameplay/JobDispatcher.h"

namespace KorVane::Tests {
namespace {

using Gameplay::JobDispatcher;

// A dispatcher whose stopwatch moves only when an action says so, and whose measured
// main-thread time is set by the test.
class JobDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        dispatcher = JobDispatcher::Instance();
        dispatcher->SetStopwatch([this] { return now; });
        dispatcher->SetMainThreadTimeSource([this] { return measured; });
    }
    void TearDown() override { Engine::World::Reset(); }
    void Frame() { Engine::World::Current().Step(0.016f); }
    JobDispatcher::Action Taking(double ms, int id) {
        return [this, ms, id] {
            ran.push_back(id);
            now += ms;
        };
    }

    JobDispatcher* dispatcher = nullptr;
    double now = 0;
    float measured = 0;
    std::vector<int> ran;
};

TEST_F(JobDispatcherTest, MainThreadActionsAllRunOnTheNextFrameThenItSleeps) {
    EXPECT_FALSE(dispatcher->Enabled());
    for (int i = 0; i < 5; ++i) dispatcher->ExecuteOnMainThread(Taking(10, i));
    EXPECT_TRUE(dispatcher->Enabled());
    EXPECT_TRUE(ran.empty());
    Frame();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(dispatcher->Enabled());
}

TEST_F(JobDispatcherTest, BudgetedActionsFillTheBudgetLeftOfTheWarningTime) {
    struct Case {
        float warning, measured;
        int perFrame;
    };
    // Budget (warning - measured) / 2: 8.3 ms fits three 3 ms actions (the third starts at 6).
    const Case cases[] = {{16.6f, 0, 3}, {16.6f, 10.6f, 1}, {16.6f, 40, 1}, {16.6f, 16.6f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.measured);
        ran.clear();
        dispatcher->WarningMainThreadTimeMS = c.warning;
        measured = c.measured;
        for (int i = 0; i < 4; ++i) dispatcher->Enqueue(Taking(3, i));
        Frame();
        // A slow frame still moves the queue on by one: the budget never starves it.
        EXPECT_EQ(static_cast<int>(ran.size()), c.perFrame);
        dispatcher->Reset();
    }
    EXPECT_EQ(JobDispatcher::BudgetMilliseconds(16.6f, 40), 0);
}

TEST_F(JobDispatcherTest, ActionsThatQueueMoreOrThrowDoNotHoldOrLoseTheOthers) {
    Engine::Log::SetConsoleEnabled(false);
    std::function<void()> again = [&] {
        ran.push_back(9);
        dispatcher->ExecuteOnMainThread(again);  // re-queues itself from inside the run
    };
    dispatcher->ExecuteOnMainThread(again);
    dispatcher->ExecuteOnMainThread([] { throw std::runtime_error("broken job"); });
    dispatcher->ExecuteOnMainThread(Taking(0, 1));
    dispatcher->Enqueue([this] { dispatcher->Enqueue(Taking(0, 2)); });
    Frame();
    EXPECT_EQ(ran, (std::vector<int>{9, 1}));
    Frame();
    EXPECT_EQ(ran, (std::vector<int>{9, 1, 9, 2}));
    EXPECT_TRUE(dispatcher->Enabled());  // the self-queuing one keeps it awake
    dispatcher->Reset();
    EXPECT_FALSE(dispatcher->Enabled());
    Engine::Log::SetConsoleEnabled(true);
}

TEST_F(JobDispatcherTest, WorkFromOtherThreadsRunsOnTheMainThread) {
    const std::thread::id main = std::this_thread::get_id();
    std::atomic<bool> done{false};
    std::thread::id ranOn;
    dispatcher->RunAsync([&] {
        // Only the queue, never the component, is touched off the main thread.
        dispatcher->ExecuteOnMainThread([&] {
            ranOn = std::this_thread::get_id();
            done = true;
        });
    });
    EXPECT_TRUE(dispatcher->Enabled());
    for (int i = 0; i < 2000 && !done; ++i) {
        Frame();
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(ranOn, main);
    Frame();
    EXPECT_EQ(dispatcher->AsyncInFlight(), 0);
    EXPECT_FALSE(dispatcher->Enabled());
}

}  // namespace
}  // namespace KorVane::Tests
