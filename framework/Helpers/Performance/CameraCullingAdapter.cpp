/*
 * Moves a camera's far plane every frame between a minimum and the scene's own distance, following
 * the monitor's smoothed score, and shifts the linear fog range along with it. OnCreate records
 * the scene's values and derives the nearest fog start, OnStart fetches the monitor, and
 * OnAfterUpdate interpolates from both.
 */
#include "framework/Helpers/Performance/CameraCullingAdapter.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "framework/Helpers/Performance/PerformanceMonitor.h"

namespace KorVane::Helpers::Performance {

BRAKMOR_REFLECT(CameraCullingAdapter) {
    type.Field("MinFarClippingDistance", &CameraCullingAdapter::MinFarClippingDistance)
        .Field("InfluenceFog", &CameraCullingAdapter::InfluenceFog);
}

using Engine::RenderSettings;

void CameraCullingAdapter::OnCreate() {
    cam_ = Owner().GetComponent<Engine::Camera>();
    if (cam_) maxFarClippingDistance_ = cam_->FarClip;
    if (InfluenceFog) {
        touchedFog_ = true;
        sceneFogMode_ = RenderSettings::GetFogMode();
        sceneFogStart_ = RenderSettings::FogStartDistance();
        sceneFogEnd_ = RenderSettings::FogEndDistance();
        RenderSettings::SetFogMode(Engine::FogMode::Linear);
    }
    maxFogStartDistance_ = RenderSettings::FogStartDistance();
    // Shrinks the fog start in the same ratio as the far plane: start 50, far 1000 and minimum 10
    // give 0.5. Without a positive far distance, as when no camera was found, the start stays
    // fixed and nothing is divided by zero.
    minFogStartDistance_ = maxFarClippingDistance_ > 0
                               ? maxFogStartDistance_ * MinFarClippingDistance / maxFarClippingDistance_
                               : maxFogStartDistance_;
}

void CameraCullingAdapter::OnStart() { perfMon_ = PerformanceMonitor::Instance(); }

void CameraCullingAdapter::OnAfterUpdate() {
    if (!perfMon_ || !cam_) return;
    float a = perfMon_->PerformanceAverageClamped();
    // The monitor's clamp bounds the score only from above, so the lower bound is set here.
    if (!(a > 0)) a = 0;
    // With a minimum of 10 and a scene distance of 1000, a score of 0.5 gives 505.
    const float farDistance = MinFarClippingDistance + a * (maxFarClippingDistance_ - MinFarClippingDistance);
    cam_->FarClip = farDistance;
    adjusted_ = true;
    if (InfluenceFog) {
        RenderSettings::SetFogEndDistance(farDistance);
        RenderSettings::SetFogStartDistance(minFogStartDistance_ + a * (maxFogStartDistance_ - minFogStartDistance_));
    }
}

void CameraCullingAdapter::OnDisable() {
    if (!adjusted_) return;
    adjusted_ = false;
    if (cam_) cam_->FarClip = maxFarClippingDistance_;
    if (touchedFog_) {
        RenderSettings::SetFogMode(sceneFogMode_);
        RenderSettings::SetFogStartDistance(sceneFogStart_);
        RenderSettings::SetFogEndDistance(sceneFogEnd_);
    }
}

}  // namespace KorVane::Helpers::Performance
