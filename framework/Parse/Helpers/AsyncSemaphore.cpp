/*
 * Hands out slots in order of arrival by queueing tickets: a waiter goes on once a slot is free
 * and its ticket is in front.
 */
#include "framework/Parse/Helpers/AsyncSemaphore.h"

#include <algorithm>

namespace KorVane::Parse::Helpers {

Engine::Task<> AsyncSemaphore::WaitAsync() {
    if (count_ > 0 && queue_.empty()) {
        --count_;
        co_return;
    }
    const unsigned long ticket = nextTicket_++;
    queue_.push_back(ticket);
    try {
        co_await Engine::WaitUntil([this, ticket] { return count_ > 0 && queue_.front() == ticket; });
    } catch (const Engine::RoutineCancelled&) {
        // The ticket may sit anywhere in the queue; left there, it would block everyone behind it.
        queue_.erase(std::find(queue_.begin(), queue_.end(), ticket));
        throw;
    }
    queue_.pop_front();
    --count_;
}

}  // namespace KorVane::Parse::Helpers
