/*
 * Keeps the quality knobs in one process-wide State, created on first use. The setters limit a
 * value before storing it, so the getters return it as it is and callers must not expect to read
 * back exactly what they set.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace Engine {

namespace {
struct State {
    float lodBias = 1;
    float renderScale = 1;
    float shadowDistance = 150;
    int shadowResolution = 1024;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

float QualitySettings::LodBias() { return S().lodBias; }
// The floor keeps the bias positive: 0 or a negative value becomes 0.01.
void QualitySettings::SetLodBias(float bias) { S().lodBias = std::max(bias, 0.01f); }
float QualitySettings::RenderScale() { return S().renderScale; }
void QualitySettings::SetRenderScale(float scale) { S().renderScale = std::clamp(scale, 0.1f, 1.0f); }
float QualitySettings::ShadowDistance() { return S().shadowDistance; }
void QualitySettings::SetShadowDistance(float distance) { S().shadowDistance = std::max(distance, 0.0f); }
int QualitySettings::ShadowResolution() { return S().shadowResolution; }
void QualitySettings::SetShadowResolution(int texels) { S().shadowResolution = std::clamp(texels, 256, 4096); }
// The defaults live only in State's initialisers.
void QualitySettings::ResetToDefaults() { S() = State{}; }

}  // namespace Engine
