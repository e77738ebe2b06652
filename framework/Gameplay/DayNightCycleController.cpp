/*
 * Applies gradients and a curve, sampled at the current day fraction, to the render settings, the
 * main camera and one directional light. It subscribes to the DayTime component at creation, so
 * the event that DayTime raises in its OnStart can already set the first lighting. Without a
 * DayTime nothing changes; without a light the ambient, fog and background colours still do.
 */
#include "framework/Gameplay/DayNightCycleController.h"

#include "engine/core/SceneNode.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace KorVane::Gameplay {

BRAKMOR_REFLECT(DayNightCycleController) {
    type.Field("AmbientColor", &DayNightCycleController::AmbientColor);
    type.Field("DirectionalColor", &DayNightCycleController::DirectionalColor);
    type.Field("FogColor", &DayNightCycleController::FogColor);
    type.Field("LightIntensity", &DayNightCycleController::LightIntensity);
    type.Field("DirectionalLight", &DayNightCycleController::DirectionalLight);
    type.Field("DayTime", &DayNightCycleController::DayTime);
}

void DayNightCycleController::OnCreate() {
    if (KorVane::Gameplay::DayTime* time = DayTime.Get())
        subscription_ = time->OnTimeChanged.SubscribeScoped([this] { UpdateLighting(); });
    // The light's own intensity is kept as the base, because UpdateLighting overwrites it: base 2
    // and curve 0.5 give 1 each time instead of shrinking with every change.
    if (Engine::Light* light = DirectionalLight.Get()) baseIntensity_ = light->Intensity;
}

// The callback holds a plain this pointer, so the subscription must end with the component.
void DayNightCycleController::OnDestroy() { subscription_ = {}; }

void DayNightCycleController::UpdateLighting() {
    const KorVane::Gameplay::DayTime* time = DayTime.Get();
    if (!time) return;
    const float t = time->TimeOfDayPercent();
    Engine::RenderSettings::SetAmbientLight(AmbientColor.Evaluate(t));
    const Engine::Color fog = FogColor.Evaluate(t);
    Engine::RenderSettings::SetFogColor(fog);
    if (Engine::Camera* camera = Engine::Camera::Main()) camera->Background = fog;

    Engine::Light* light = DirectionalLight.Get();
    if (!light) return;
    light->LightColor = DirectionalColor.Evaluate(t);
    light->Intensity = LightIntensity.Evaluate(t) * baseIntensity_;
    const Engine::Vector3 sun = time->SunDirection();
    // By night the light shines down from the opposite side.
    light->Node().SetLocalEulerAngles(time->IsDay() ? sun : Engine::Vector3{-sun.x, sun.y + 180.0f, sun.z});
}

}  // namespace KorVane::Gameplay
