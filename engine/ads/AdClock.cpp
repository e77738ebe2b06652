/*
 * Keeps delayed calls in a list stamped with due time and insertion order, and runs those that are
 * due sorted by both.
 */
#include "engine/ads/AdClock.h"

#include <algorithm>

namespace Engine {

void AdClock::After(float seconds, std::function<void()> call) {
    calls_.push_back({now_ + std::max(0.0f, seconds), next_++, std::move(call)});
}

void AdClock::Advance(float dt) {
    now_ += std::max(0.0f, dt);
    // Due calls leave calls_ before the first one runs, because a call may add to that list or
    // clear it.
    std::vector<Call> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->at <= now_ + 1e-9) {
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(),
              [](const Call& a, const Call& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
    for (auto& c : due) c.call();
}

}  // namespace Engine
