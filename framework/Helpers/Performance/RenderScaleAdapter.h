#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace KorVane::Helpers::Performance {

class PerformanceMonitor;

// Lowers the render scale with the smoothed performance: first after a second, then every
// half second, in tenths between 0.5 and 1. Gives the scale it found back when it goes.
class RenderScaleAdapter : public Engine::Component {
    BRAKMOR_REFLECTED(RenderScaleAdapter, Engine::Component)

public:
    static constexpr float MIN_RENDER_SCALE = 0.5f;

    void OnEnable() override;
    void OnStart() override;
    void OnAfterUpdate() override;
    void OnDisable() override;

private:
    Engine::Ref<PerformanceMonitor> perfMon_;
    double updateTime_ = 0;
    float sceneScale_ = 1;
    bool adjusted_ = false;
};

}  // namespace KorVane::Helpers::Performance
