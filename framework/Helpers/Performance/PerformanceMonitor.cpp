/*
 * Measures three figures per update, grades each into a status and a score, and blends the scores
 * into one value and its running average. The frame rate is regraded only when its time window
 * closes, while the render counters and main-thread time are read on each update. The blend
 * therefore mixes the latest counters with the last finished frame-rate window.
 */
#include "framework/Helpers/Performance/PerformanceMonitor.h"

#include <cmath>
#include <limits>

#include "engine/core/FrameTiming.h"
#include "engine/core/Time.h"
#include "engine/render/RenderCounters.h"

namespace KorVane::Helpers::Performance {

BRAKMOR_REFLECT(PerformanceMonitor) {
    type.Field("TargetFrameRate", &PerformanceMonitor::TargetFrameRate)
        .Field("WarningFrameRate", &PerformanceMonitor::WarningFrameRate)
        .Field("CriticalFrameRate", &PerformanceMonitor::CriticalFrameRate)
        .Field("WarningSetPassCalls", &PerformanceMonitor::WarningSetPassCalls)
        .Field("CriticalSetPassCalls", &PerformanceMonitor::CriticalSetPassCalls)
        .Field("WarningMainThreadTimeMS", &PerformanceMonitor::WarningMainThreadTimeMS)
        .Field("CriticalMainThreadTimeMS", &PerformanceMonitor::CriticalMainThreadTimeMS);
}

// With thresholds 30, 40 and 60, a rate of 35 scores 0.25, 50 scores 0.75 and 90 scores 1.75.
PerformanceMonitor::Grade PerformanceMonitor::GradeFrameRate(float fps, float critical, float warning, float target) {
    if (fps <= critical) return {CriticalityStatus::Critical, 0};
    if (fps <= warning) {
        const float span = warning - critical;
        return {CriticalityStatus::Warning, span > 0 ? 0.5f * (fps - critical) / span : 0.5f};
    }
    const float span = target - warning;
    return {CriticalityStatus::Good, span > 0 ? 0.5f + 0.5f * (fps - warning) / span : 1.0f};
}

PerformanceMonitor::Grade PerformanceMonitor::GradeCost(float value, float warning, float critical) {
    if (value > critical) return {CriticalityStatus::Critical, 0};
    if (value > warning) {
        // The span and the value's distance from critical are both measured downwards, so their
        // signs cancel: with 20 and 30, a value of 25 gives -5 / -10 = 0.5.
        const float span = warning - critical;
        return {CriticalityStatus::Warning, span < 0 ? (value - critical) / span : 0.0f};
    }
    return {CriticalityStatus::Good, 1};
}

// Opens the first window at the current time; left at zero, it would stretch back to startup and
// yield a far too low rate.
void PerformanceMonitor::OnStart() {
    fpsPeriodStart_ = Engine::Time::RealtimeSinceStartup();
    fpsNextPeriod_ = fpsPeriodStart_ + FPS_MEASURE_PERIOD_IN_SECONDS;
}

void PerformanceMonitor::OnUpdate() {
    UpdateFrameRate();
    UpdateRenderCounters();
    UpdateMainThreadTime();
    // Frame rate weighs half and the two costs a quarter each: scores of 0.5, 1 and 1 give 0.75.
    performance_ = (2 * fpsPerformance_ + setPassCallsPerformance_ + mainThreadTimePerformance_) * 0.25f;
    // A non-finite score would stick in the average for good; the last sound average stays.
    if (!std::isfinite(performance_)) return;
    // Each frame moves the average 5 percent of the way to the new score: from 1, two scores of 0
    // lead to 0.95 and then 0.9025. The pace thus depends on frames, not seconds.
    performanceAvg_ =
        AVG_PERFORMANCE_SMOOTHNESS_FACTOR * performanceAvg_ + AVG_PERFORMANCE_SMOOTHNESS_FACTOR_INV * performance_;
}

void PerformanceMonitor::UpdateFrameRate() {
    ++fpsAccumulator_;
    const double now = Engine::Time::RealtimeSinceStartup();
    if (now <= fpsNextPeriod_) return;
    // Divides by the time really elapsed, since a window closes late by up to a frame: 33 frames
    // in 0.55 seconds give 60.
    currentFps_ = static_cast<float>(fpsAccumulator_ / (now - fpsPeriodStart_));
    fpsAccumulator_ = 0;
    fpsPeriodStart_ = now;
    fpsNextPeriod_ = now + FPS_MEASURE_PERIOD_IN_SECONDS;
    const Grade g = GradeFrameRate(currentFps_, static_cast<float>(CriticalFrameRate),
                                   static_cast<float>(WarningFrameRate), static_cast<float>(TargetFrameRate));
    fpsCriticality_ = g.status;
    fpsPerformance_ = g.score;
    // Raised after rate, status and score are stored, so listeners see one consistent window; the
    // other two figures and the combined score still date from the previous update.
    OnFrameRateUpdated.Invoke(*this);
}

void PerformanceMonitor::UpdateRenderCounters() {
    const Engine::RenderCounters& c = Engine::RenderCounters::LastFrame();
    drawCalls_ = c.drawCalls;
    // Capped before the cast, because a larger count would not fit in an int.
    setPassCalls_ = c.setPassCalls > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                                     : static_cast<int>(c.setPassCalls);
    trianglesCount_ = c.triangles;
    verticesCount_ = c.vertices;
    const Grade g = GradeCost(static_cast<float>(setPassCalls_), static_cast<float>(WarningSetPassCalls),
                              static_cast<float>(CriticalSetPassCalls));
    setPassCallsCriticality_ = g.status;
    setPassCallsPerformance_ = g.score;
}

void PerformanceMonitor::UpdateMainThreadTime() {
    const double ms = Engine::FrameTiming::LastFrameMainThreadMilliseconds();
    if (ms <= 0) return;  // nothing measured yet: keep the initial full score
    mainThreadTime_ = static_cast<float>(ms);
    const Grade g = GradeCost(mainThreadTime_, WarningMainThreadTimeMS, CriticalMainThreadTimeMS);
    mainThreadTimeCriticality_ = g.status;
    mainThreadTimePerformance_ = g.score;
}

}  // namespace KorVane::Helpers::Performance
