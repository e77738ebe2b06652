/*
 * Holds the frame clock in one shared state object behind static accessors. BeginFrame advances it
 * and feeds scaled time into an accumulator, from which TakeFixedSteps then draws whole fixed
 * steps. While the fixed-step flag is set, the plain delta getters answer with fixed-step values.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {

namespace {
struct TimeState {
    float delta = 0, unscaledDelta = 0, scale = 1, fixedDelta = 0.02f;
    long frame = 0;
    double now = 0, unscaledNow = 0, levelLoadedAt = 0;
    double accumulator = 0;
    bool inFixed = false;
};
TimeState& S() {
    static TimeState s;
    return s;
}
}  // namespace

float Time::DeltaTime() { return S().inFixed ? S().fixedDelta : S().delta; }
float Time::UnscaledDeltaTime() { return S().inFixed ? FixedUnscaledDeltaTime() : S().unscaledDelta; }
float Time::TimeScale() { return S().scale; }
void Time::SetTimeScale(float scale) { S().scale = std::max(0.0f, scale); }
float Time::FixedDeltaTime() { return S().fixedDelta; }
void Time::SetFixedDeltaTime(float seconds) { S().fixedDelta = std::max(0.0001f, seconds); }
// A 0.02 step at scale 0.5 covers 0.04 real seconds; at scale 0 this answers 0 instead of dividing
// by zero.
float Time::FixedUnscaledDeltaTime() { return S().scale > 0 ? S().fixedDelta / S().scale : 0.0f; }
long Time::FrameCount() { return S().frame; }
double Time::Now() { return S().now; }
double Time::UnscaledNow() { return S().unscaledNow; }
double Time::RealtimeSinceStartup() { return S().unscaledNow; }
float Time::TimeSinceLevelLoad() { return static_cast<float>(S().now - S().levelLoadedAt); }
bool Time::InFixedStep() { return S().inFixed; }

void Time::Reset() { S() = TimeState{}; }

void Time::BeginFrame(float unscaledDelta) {
    TimeState& s = S();
    s.unscaledDelta = std::max(0.0f, unscaledDelta);
    // A 2 s hitch at scale 1 adds 1/3 s to now but 2 s to unscaledNow.
    const float capped = std::min(s.unscaledDelta, MaximumDeltaTime());
    s.delta = capped * s.scale;
    s.now += s.delta;
    s.unscaledNow += s.unscaledDelta;
    // Fixed steps advance scaled time by the fixed delta each.
    s.accumulator += s.delta;
    ++s.frame;
}

void Time::SetInFixedStep(bool inside) { S().inFixed = inside; }
void Time::MarkLevelLoaded() { S().levelLoadedAt = S().now; }

int Time::TakeFixedSteps(int maximum) {
    TimeState& s = S();
    const double step = s.fixedDelta;
    int n = 0;
    while (s.accumulator + 1e-9 >= step && n < maximum) {
        s.accumulator -= step;
        ++n;
    }
    // With the step limit reached, at most one step of backlog is kept, so a long hitch does not
    // burden later frames.
    if (n == maximum) s.accumulator = std::min(s.accumulator, step);
    return n;
}

}  // namespace Engine
