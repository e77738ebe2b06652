#pragma once
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "engine/core/EngineSystem.h"
#include "engine/core/Task.h"

namespace KorVane::Parse::Helpers {

// Reads large backend replies off the main thread. Work handed to Run runs on one worker
// thread and must touch no scene state (it turns reply text into plain records); its result
// is handed back at the start of a later frame, so the awaiting task continues on the main
// thread. Work still queued or unfinished when the World resets is dropped with the system.
class ReplyWorker : public Engine::EngineSystem {
public:
    ReplyWorker() = default;
    ~ReplyWorker() override;
    ReplyWorker(const ReplyWorker&) = delete;
    ReplyWorker& operator=(const ReplyWorker&) = delete;

    // The World's instance.
    static ReplyWorker& Current();

    // Right after the HTTP poll, so a reply read off the thread is delivered at a frame's start.
    int Order() const override { return -49; }
    void BeginFrame() override { Deliver(); }

    template <class R>
    Engine::Task<R> Run(std::function<R()> work);

    // Jobs handed in and not yet delivered.
    int Pending() const;

private:
    struct Job {
        std::function<void()> work;     // on the worker
        std::function<void()> deliver;  // on the main thread
    };
    void Submit(std::unique_ptr<Job> job);
    void Deliver();
    void Loop(std::stop_token stop);

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::unique_ptr<Job>> queued_;
    std::deque<std::unique_ptr<Job>> done_;
    int pending_ = 0;  // main thread only
    std::jthread thread_;
};

template <class R>
Engine::Task<R> ReplyWorker::Run(std::function<R()> work) {
    struct Slot {
        std::optional<R> value;
        std::exception_ptr error;
    };
    // Shared by the worker (writes, before the job is marked done) and this frame (reads,
    // after the job was delivered); the mutex around the queues orders the two.
    auto slot = std::make_shared<Slot>();
    Engine::Completion<bool> ready;
    auto job = std::make_unique<Job>();
    job->work = [slot, work = std::move(work)]() mutable {
        try {
            slot->value.emplace(work());
        } catch (...) {
            slot->error = std::current_exception();
        }
        work = nullptr;  // whatever the work held is released on the worker
    };
    job->deliver = [ready]() mutable { ready.Set(true); };
    Submit(std::move(job));
    co_await ready;
    if (slot->error) std::rethrow_exception(slot->error);
    co_return std::move(*slot->value);
}

}  // namespace KorVane::Parse::Helpers
