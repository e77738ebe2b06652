#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/TypeBuilder.h"
#include "framework/Helpers/Singleton.h"

namespace KorVane::Gameplay {

// Hands work to the main thread: all of it on the next frame, or spread over frames within
// a time budget, and starts work on other threads. Actions run outside the queue's lock, so
// an action may queue more (it runs on the next frame); one that throws is logged and the
// rest still run. Only the main thread touches the component: other threads only append to
// the queues, and the component stays awake while work it started elsewhere is running.
class JobDispatcher : public Helpers::Singleton<JobDispatcher> {
    BRAKMOR_REFLECTED(JobDispatcher, Engine::Component)

public:
    using Action = std::function<void()>;

    static constexpr float BUDGET_SHARE = 0.5f;
    // What the performance monitor reports while it does not measure the main thread.
    static constexpr float DEFAULT_MAIN_THREAD_TIME_MS = 1.0f;

    // Main-thread time (ms) above which the frame is slow; the budget is the share of what
    // is left of it after the measured main-thread time.
    float WarningMainThreadTimeMS = 16.6f;

    JobDispatcher();
    ~JobDispatcher() override;

    // From any thread.
    void ExecuteOnMainThread(Action action);
    void RunOnMainThread(Action action) { ExecuteOnMainThread(std::move(action)); }
    void Enqueue(Action action);
    // The action runs on another thread and must not touch scene objects: it hands results
    // back through ExecuteOnMainThread.
    void RunAsync(Action action);
    template <class State>
    void RunAsync(std::function<void(State)> action, State state) {
        RunAsync([action = std::move(action), state = std::move(state)]() mutable { action(std::move(state)); });
    }
    void Reset();

    // Never below 0; at least one budgeted action runs per frame even so.
    static float BudgetMilliseconds(float warningMs, float measuredMs);

    // The measured main-thread time of the last frame in ms (DEFAULT_MAIN_THREAD_TIME_MS unless set),
    // and the stopwatch in ms (steady clock unless set). For tests and a performance monitor.
    void SetMainThreadTimeSource(std::function<float()> source) { mainThreadTime_ = std::move(source); }
    void SetStopwatch(std::function<double()> clock) { clock_ = std::move(clock); }

    std::size_t PendingMainThreadActions() const;
    std::size_t PendingBudgetedActions() const;
    int AsyncInFlight() const;

    void OnCreate() override;
    void OnUpdate() override;

private:
    struct Shared;
    void WakeIfMainThread();
    bool Idle() const;
    void Run(Action& action) const;

    std::shared_ptr<Shared> shared_;
    std::thread::id mainThread_;
    std::function<float()> mainThreadTime_;
    std::function<double()> clock_;
};

}  // namespace KorVane::Gameplay
