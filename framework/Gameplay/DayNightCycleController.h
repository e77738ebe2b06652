#pragma once
#include "engine/core/Event.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/render/Light.h"
#include "framework/Gameplay/DayTime.h"

namespace KorVane::Gameplay {

// Turns the time of day into lighting whenever it changes: ambient, fog and background
// colours, the sun's colour, intensity and rotation.
class DayNightCycleController : public Engine::Component {
    BRAKMOR_REFLECTED(DayNightCycleController, Engine::Component)

public:
    // Over the day fraction 0..1.
    Engine::Gradient AmbientColor;
    Engine::Gradient DirectionalColor;
    Engine::Gradient FogColor;
    Engine::Curve LightIntensity;
    Engine::Ref<Engine::Light> DirectionalLight;
    Engine::Ref<KorVane::Gameplay::DayTime> DayTime;

    void OnCreate() override;
    void OnDestroy() override;

    void UpdateLighting();

private:
    float baseIntensity_ = 1;
    Engine::Subscription subscription_;
};

}  // namespace KorVane::Gameplay
