/*
 * Runs jobs in three ways: on the main thread at the next update, on the main thread within a time
 * budget, or on a detached thread of their own. The two main-thread queues can be filled from any
 * thread and are drained by OnUpdate, the urgent one first. The component disables itself when
 * both queues are empty and no background job is running, and queuing from the main thread enables
 * it again. Queues and job count sit in a shared block that background threads keep alive.
 */
#include "framework/Gameplay/JobDispatcher.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <deque>
#include <exception>
#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace KorVane::Gameplay {

// Lives as long as the last thread that uses it, not as long as the component.
struct JobDispatcher::Shared {
    // Each queue has its own lock, and no method holds both at once, so there is no lock order to
    // keep.
    mutable std::mutex mainLock;
    std::deque<Action> mainQueue;
    mutable std::mutex budgetLock;
    std::deque<Action> budgetQueue;
    std::atomic<int> asyncInFlight{0};
};

BRAKMOR_REFLECT(JobDispatcher) { type.Field("WarningMainThreadTimeMS", &JobDispatcher::WarningMainThreadTimeMS); }

namespace {
// The lock is released on return, before the caller runs the action, so a running action can queue
// more work without deadlocking on the same mutex.
template <class Queue>
bool TakeFront(std::mutex& lock, Queue& queue, JobDispatcher::Action& out) {
    std::lock_guard guard(lock);
    if (queue.empty()) return false;
    out = std::move(queue.front());
    queue.pop_front();
    return true;
}
}  // namespace

JobDispatcher::JobDispatcher()
    : shared_(std::make_shared<Shared>()),
      mainThread_(std::this_thread::get_id()),
      mainThreadTime_([] { return DEFAULT_MAIN_THREAD_TIME_MS; }),
      clock_([] {
          using namespace std::chrono;
          return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
      }) {}

JobDispatcher::~JobDispatcher() = default;

// The thread that runs this hook becomes the main thread for later wake-ups. Work queued before
// creation keeps the component enabled.
void JobDispatcher::OnCreate() {
    Singleton::OnCreate();
    mainThread_ = std::this_thread::get_id();
    if (Idle()) SetEnabled(false);
}

float JobDispatcher::BudgetMilliseconds(float warningMs, float measuredMs) {
    const float budget = (warningMs - measuredMs) * BUDGET_SHARE;
    // A NaN or infinite budget becomes 0, since an infinite one would let the whole queue run in
    // one frame. A budget of 0 still lets OnUpdate run one job.
    return std::isfinite(budget) ? std::max(budget, 0.0f) : 0.0f;
}

void JobDispatcher::WakeIfMainThread() {
    // Enabling is a scene change: other threads leave it to the frame (the component is kept
    // awake while their work runs).
    if (std::this_thread::get_id() == mainThread_ && !Enabled()) SetEnabled(true);
}

void JobDispatcher::ExecuteOnMainThread(Action action) {
    if (!action) return;
    {
        std::lock_guard guard(shared_->mainLock);
        shared_->mainQueue.push_back(std::move(action));
    }
    WakeIfMainThread();
}

void JobDispatcher::Enqueue(Action action) {
    if (!action) return;
    {
        std::lock_guard guard(shared_->budgetLock);
        shared_->budgetQueue.push_back(std::move(action));
    }
    WakeIfMainThread();
}

void JobDispatcher::RunAsync(Action action) {
    if (!action) return;
    // Counted before the thread starts, so Idle cannot miss a job that is just being launched.
    shared_->asyncInFlight.fetch_add(1);
    WakeIfMainThread();
    // The thread captures the shared block and not the component, so it can finish after the
    // component is destroyed. An exception leaving a thread function would end the process, hence
    // the catch-all.
    std::thread([shared = shared_, action = std::move(action)] {
        try {
            action();
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("a background job failed: ") + e.what());
        } catch (...) {
            Engine::Log::Error("a background job failed");
        }
        // Reached after a failure too; otherwise the count would never return to 0 and the
        // component would stay awake.
        shared->asyncInFlight.fetch_sub(1);
    }).detach();
}

void JobDispatcher::Reset() {
    {
        std::lock_guard guard(shared_->mainLock);
        shared_->mainQueue.clear();
    }
    {
        std::lock_guard guard(shared_->budgetLock);
        shared_->budgetQueue.clear();
    }
    // Running background jobs are not cancelled. While some remain the component stays enabled,
    // and a later OnUpdate puts it to sleep.
    if (shared_->asyncInFlight.load() == 0) SetEnabled(false);
}

std::size_t JobDispatcher::PendingMainThreadActions() const {
    std::lock_guard guard(shared_->mainLock);
    return shared_->mainQueue.size();
}

std::size_t JobDispatcher::PendingBudgetedActions() const {
    std::lock_guard guard(shared_->budgetLock);
    return shared_->budgetQueue.size();
}

int JobDispatcher::AsyncInFlight() const { return shared_->asyncInFlight.load(); }

bool JobDispatcher::Idle() const {
    return PendingMainThreadActions() == 0 && PendingBudgetedActions() == 0 && AsyncInFlight() == 0;
}

// A failing action is logged and swallowed, so the rest of the queue still gets its turn.
void JobDispatcher::Run(Action& action) const {
    try {
        action();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("a queued job failed: ") + e.what());
    } catch (...) {
        Engine::Log::Error("a queued job failed");
    }
}

void JobDispatcher::OnUpdate() {
    // Taken before the urgent queue runs, so time spent there counts against the budget: with a
    // budget of 4 ms and 5 ms already used, just one budgeted job runs.
    const double start = clock_();
    // Only what was queued before this frame's turn: an action that queues more (even itself)
    // cannot hold the frame.
    std::size_t count = PendingMainThreadActions();
    Action action;
    while (count-- > 0 && TakeFront(shared_->mainLock, shared_->mainQueue, action)) Run(action);

    const float budget = BudgetMilliseconds(WarningMainThreadTimeMS, mainThreadTime_());
    count = PendingBudgetedActions();
    bool first = true;
    while (count > 0) {
        // Elapsed time is cut to whole milliseconds. With a budget of 2.5, another job starts at
        // 2.9 ms (counted as 2) but not at 3.0. The first job skips the test, so the queue
        // advances even in overloaded frames.
        const double elapsed = std::floor(clock_() - start);
        if (!first && !(elapsed < budget)) break;
        if (!TakeFront(shared_->budgetLock, shared_->budgetQueue, action)) break;
        Run(action);
        first = false;
        --count;
    }
    if (Idle()) SetEnabled(false);
}

}  // namespace KorVane::Gameplay
