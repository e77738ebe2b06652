#pragma once

namespace Engine {

// The main thread's own CPU time per frame: what World::Step spent computing, without the
// pacing sleep, the buffer swap or time the thread spent descheduled.
class FrameTiming {
public:
    // The last finished frame's main-thread CPU time in milliseconds; 0 before the first.
    static double LastFrameMainThreadMilliseconds();
    static void Publish(double milliseconds);

    // CPU time this thread has used, in seconds (a monotonic clock for differences).
    static double ThreadCpuSeconds();
};

}  // namespace Engine
