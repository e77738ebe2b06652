#pragma once
#include <functional>
#include <vector>

namespace Engine {

// Calls that answer after a delay on unscaled time, in the order they come due; what a device
// service would deliver later on the main thread.
class AdClock {
public:
    void After(float seconds, std::function<void()> call);
    // Runs every call due after `dt` more seconds (calls made meanwhile wait for the next advance).
    void Advance(float dt);
    int Pending() const { return static_cast<int>(calls_.size()); }
    void Clear() { calls_.clear(); }

private:
    struct Call {
        double at;
        unsigned long order;
        std::function<void()> call;
    };
    std::vector<Call> calls_;
    double now_ = 0;
    unsigned long next_ = 0;
};

}  // namespace Engine
