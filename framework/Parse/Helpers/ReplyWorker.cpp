/*
 * Passes each job through two queues: Submit fills queued_, the worker's Loop runs the work and
 * moves the job to done_, and Deliver runs the continuations. One mutex guards both queues;
 * pending_ needs none, because Loop does not touch it.
 */
#include "framework/Parse/Helpers/ReplyWorker.h"

#include <vector>

#include "engine/core/World.h"

namespace KorVane::Parse::Helpers {

ReplyWorker::~ReplyWorker() {
    if (thread_.joinable()) {
        thread_.request_stop();
        wake_.notify_all();
        thread_.join();
    }
    // The jobs left over are destroyed here, on the main thread, with their continuations.
}

ReplyWorker& ReplyWorker::Current() { return Engine::World::Current().System<ReplyWorker>(); }

int ReplyWorker::Pending() const { return pending_; }

void ReplyWorker::Submit(std::unique_ptr<Job> job) {
    ++pending_;
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(job));
    }
    // The first job starts the thread; later ones find it joinable and only wake it.
    if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { Loop(stop); });
    wake_.notify_one();
}

void ReplyWorker::Loop(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, stop, [this] { return !queued_.empty(); })) {
        std::unique_ptr<Job> job = std::move(queued_.front());
        queued_.pop_front();
        // Unlocked during the work, so Submit and Deliver need not wait for a long job.
        lock.unlock();
        job->work();
        lock.lock();
        done_.push_back(std::move(job));
    }
}

void ReplyWorker::Deliver() {
    std::deque<std::unique_ptr<Job>> finished;
    {
        std::lock_guard lock(mutex_);
        // Swapped out first, so a continuation can call Submit without locking the mutex twice.
        finished.swap(done_);
    }
    for (auto& job : finished) {
        --pending_;
        job->deliver();
    }
}

}  // namespace KorVane::Parse::Helpers
