#pragma once
#include <algorithm>

namespace Brakmor {

// A per-frame accumulator that grants at most one tick a frame. Its backlog is capped at one
// interval, so a slow frame cannot leave ticks owed for seconds afterwards.
class DecisionClock {
public:
    // True when a tick is due this frame.
    bool Advance(float deltaTime, float interval) {
        accumulated_ += deltaTime;
        if (accumulated_ < interval) return false;
        accumulated_ = std::min(accumulated_ - interval, interval);
        return true;
    }
    void Reset() { accumulated_ = 0; }
    float Accumulated() const { return accumulated_; }

private:
    float accumulated_ = 0;
};

}  // namespace Brakmor
