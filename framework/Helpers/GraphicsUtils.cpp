/*
 * Passes shadow distance and render scale through to the engine's quality settings, rounding the
 * render scale to whole steps first.
 */
#include "framework/Helpers/GraphicsUtils.h"

#include <cmath>

#include "engine/render/QualitySettings.h"

namespace KorVane::Helpers {

float GraphicsUtils::ShadowDistance() { return Engine::QualitySettings::ShadowDistance(); }

void GraphicsUtils::SetShadowDistance(float distanceInWorldUnits) {
    Engine::QualitySettings::SetShadowDistance(distanceInWorldUnits);
}

float GraphicsUtils::RenderScale() { return Engine::QualitySettings::RenderScale(); }

void GraphicsUtils::SetRenderScale(float renderScale, float step, float min) {
    const float v = renderScale < min ? min : (renderScale > 1 ? 1 : renderScale);
    // With step 0.1, a scale of 0.73 is rounded to 7 steps and becomes 0.7; 1.4 is first limited
    // to 1 and gives 10 steps.
    const float q = std::nearbyint(v / step);  // the default rounding mode sends halves to even
    const float value = q * step;
    if (value != Engine::QualitySettings::RenderScale()) Engine::QualitySettings::SetRenderScale(value);
}

}  // namespace KorVane::Helpers
