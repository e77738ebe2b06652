#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderSettings.h"

namespace Engine {
class Camera;
}

namespace KorVane::Helpers::Performance {

class PerformanceMonitor;

// On a camera: pulls its far plane in, and the linear fog with it, as the smoothed
// performance falls. Gives the camera and the fog back the scene's values when it goes.
class CameraCullingAdapter : public Engine::Component {
    BRAKMOR_REFLECTED(CameraCullingAdapter, Engine::Component)

public:
    float MinFarClippingDistance = 10;
    bool InfluenceFog = true;

    void OnCreate() override;
    void OnStart() override;
    void OnAfterUpdate() override;
    void OnDisable() override;

private:
    Engine::Ref<PerformanceMonitor> perfMon_;
    Engine::Ref<Engine::Camera> cam_;
    float maxFarClippingDistance_ = 0;
    float maxFogStartDistance_ = 0;
    float minFogStartDistance_ = 0;
    // The scene's own settings, given back on disable.
    bool touchedFog_ = false;
    Engine::FogMode sceneFogMode_ = Engine::FogMode::Linear;
    float sceneFogStart_ = 0;
    float sceneFogEnd_ = 0;
    bool adjusted_ = false;
};

}  // namespace KorVane::Helpers::Performance
