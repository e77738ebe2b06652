/*
 * Turns the monitor's smoothed score into a render scale on a timer of unscaled time. OnEnable
 * saves the current scale, OnStart sets the first due time, and OnDisable restores the saved scale
 * only if an update has changed it.
 */
#include "framework/Helpers/Performance/RenderScaleAdapter.h"

#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "framework/Helpers/GraphicsUtils.h"
#include "framework/Helpers/Performance/PerformanceMonitor.h"

namespace KorVane::Helpers::Performance {

BRAKMOR_REFLECT(RenderScaleAdapter) {}

void RenderScaleAdapter::OnEnable() {
    sceneScale_ = Engine::QualitySettings::RenderScale();
    adjusted_ = false;
}

void RenderScaleAdapter::OnStart() {
    perfMon_ = PerformanceMonitor::Instance();
    updateTime_ = Engine::Time::UnscaledNow() + 1.0;
}

void RenderScaleAdapter::OnAfterUpdate() {
    if (!perfMon_) return;
    const double now = Engine::Time::UnscaledNow();
    if (now < updateTime_) return;
    // The added 0.2 leaves headroom: an average of 0.8 already asks for full scale.
    GraphicsUtils::SetRenderScale(perfMon_->PerformanceAverage() + 0.2f, 0.1f, MIN_RENDER_SCALE);
    adjusted_ = true;
    updateTime_ = now + 0.5;
}

void RenderScaleAdapter::OnDisable() {
    if (adjusted_) Engine::QualitySettings::SetRenderScale(sceneScale_);
    adjusted_ = false;
}

}  // namespace KorVane::Helpers::Performance
