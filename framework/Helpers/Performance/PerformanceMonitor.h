#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"
#include "framework/Helpers/Performance/CriticalityStatus.h"
#include "framework/Helpers/Singleton.h"

namespace KorVane::Helpers::Performance {

// Grades the frame rate (over half-second windows of real time), the renderer's set-pass calls
// and the main thread's own CPU time per frame into scores, and combines them into one score and
// a per-frame smoothed average that the quality adapters read. Scores start at 1 (full quality).
class PerformanceMonitor : public Singleton<PerformanceMonitor> {
    BRAKMOR_REFLECTED(PerformanceMonitor, Engine::Component)

public:
    static constexpr float FPS_MEASURE_PERIOD_IN_SECONDS = 0.5f;
    static constexpr float AVG_PERFORMANCE_SMOOTHNESS_FACTOR = 0.95f;
    static constexpr float AVG_PERFORMANCE_SMOOTHNESS_FACTOR_INV = 1.0f - AVG_PERFORMANCE_SMOOTHNESS_FACTOR;

    struct Grade {
        CriticalityStatus status;
        float score;
    };
    // Critical at or below `critical` (0), Warning up to `warning` (0 to 0.5), Good above it
    // (0.5 at `warning`, 1 at `target`, uncapped beyond). Thresholds out of order never divide
    // by a zero or negative span: that band then scores its upper end.
    static Grade GradeFrameRate(float fps, float critical, float warning, float target);
    // For figures where less is better (set-pass calls, milliseconds): Critical above
    // `critical` (0), Warning above `warning` (1 at warning falling to 0 at critical), else Good (1).
    static Grade GradeCost(float value, float warning, float critical);

    int TargetFrameRate = 60;
    int WarningFrameRate = 40;
    int CriticalFrameRate = 30;
    int WarningSetPassCalls = 20;
    int CriticalSetPassCalls = 30;
    float WarningMainThreadTimeMS = 16.6f;
    float CriticalMainThreadTimeMS = 33.3f;

    Engine::Event<PerformanceMonitor&> OnFrameRateUpdated;

    int FrameRate() const { return static_cast<int>(currentFps_); }
    CriticalityStatus FrameRateCriticality() const { return fpsCriticality_; }
    float FpsPerformance() const { return fpsPerformance_; }
    std::int64_t DrawCalls() const { return drawCalls_; }
    int SetPassCalls() const { return setPassCalls_; }
    std::int64_t TrianglesCount() const { return trianglesCount_; }
    std::int64_t VerticesCount() const { return verticesCount_; }
    CriticalityStatus SetPassCallsCriticality() const { return setPassCallsCriticality_; }
    float SetPassCallsPerformance() const { return setPassCallsPerformance_; }
    float MainThreadTime() const { return mainThreadTime_; }
    CriticalityStatus MainThreadTimeCriticality() const { return mainThreadTimeCriticality_; }
    float MainThreadTimePerformance() const { return mainThreadTimePerformance_; }
    float Performance() const { return performance_; }
    float PerformanceClamped() const { return performance_ < 1 ? performance_ : 1; }
    float PerformanceAverage() const { return performanceAvg_; }
    float PerformanceAverageClamped() const { return performanceAvg_ < 1 ? performanceAvg_ : 1; }

    void OnStart() override;
    void OnUpdate() override;

private:
    void UpdateFrameRate();
    void UpdateRenderCounters();
    void UpdateMainThreadTime();

    int fpsAccumulator_ = 0;
    double fpsPeriodStart_ = 0;
    double fpsNextPeriod_ = 0;
    float currentFps_ = 0;
    CriticalityStatus fpsCriticality_ = CriticalityStatus::Good;
    float fpsPerformance_ = 1;
    std::int64_t drawCalls_ = 0;
    int setPassCalls_ = 0;
    std::int64_t trianglesCount_ = 0;
    std::int64_t verticesCount_ = 0;
    CriticalityStatus setPassCallsCriticality_ = CriticalityStatus::Good;
    float setPassCallsPerformance_ = 1;
    float mainThreadTime_ = 1;
    CriticalityStatus mainThreadTimeCriticality_ = CriticalityStatus::Good;
    float mainThreadTimePerformance_ = 1;
    float performance_ = 1;
    float performanceAvg_ = 1;
};

}  // namespace KorVane::Helpers::Performance
