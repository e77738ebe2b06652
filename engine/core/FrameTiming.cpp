#include "engine/core/FrameTiming.h"

#include <chrono>
#include <ctime>

namespace Engine {

namespace {
double& Last() {
    static double ms = 0;
    return ms;
}
}  // namespace

double FrameTiming::LastFrameMainThreadMilliseconds() { return Last(); }
void FrameTiming::Publish(double milliseconds) { Last() = milliseconds < 0 ? 0 : milliseconds; }

double FrameTiming::ThreadCpuSeconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec ts{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) == 0) return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
#endif
    // Without a per-thread clock the wall clock is the closest measure.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace Engine
