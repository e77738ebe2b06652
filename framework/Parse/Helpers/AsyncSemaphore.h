#pragma once
#include <deque>

#include "engine/core/Task.h"

namespace KorVane::Parse::Helpers {

// A counting semaphore for coroutines on the main thread. Waiters get the slot in the order
// they arrived, one per frame at most; a waiter whose routine is stopped leaves the queue.
class AsyncSemaphore {
public:
    explicit AsyncSemaphore(int slots = 1) : count_(slots) {}
    AsyncSemaphore(const AsyncSemaphore&) = delete;
    AsyncSemaphore& operator=(const AsyncSemaphore&) = delete;

    Engine::Task<> WaitAsync();
    void Release() { ++count_; }
    int CurrentCount() const { return count_; }
    int Waiting() const { return static_cast<int>(queue_.size()); }

private:
    int count_;
    unsigned long nextTicket_ = 0;
    std::deque<unsigned long> queue_;
};

}  // namespace KorVane::Parse::Helpers
