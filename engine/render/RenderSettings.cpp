/*
 * Holds the scene-wide lighting and fog settings in one State, created on first use and shared by
 * all callers. The setters store what they are given, without limits or cross-checks, so keeping
 * the fog start below its end is up to the caller.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Ref.h"
#include "engine/render/Light.h"

namespace Engine {

namespace {
struct State {
    Color ambient{0.21f, 0.23f, 0.26f, 1};
    bool fog = false;
    FogMode mode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStart = 0;
    float fogEnd = 300;
    // Empty until SetSun is called.
    Ref<Light> sun;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

Color RenderSettings::AmbientLight() { return S().ambient; }
void RenderSettings::SetAmbientLight(Color c) { S().ambient = c; }
bool RenderSettings::Fog() { return S().fog; }
void RenderSettings::SetFog(bool enabled) { S().fog = enabled; }
FogMode RenderSettings::GetFogMode() { return S().mode; }
void RenderSettings::SetFogMode(FogMode mode) { S().mode = mode; }
Color RenderSettings::FogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(Color c) { S().fogColor = c; }
float RenderSettings::FogStartDistance() { return S().fogStart; }
void RenderSettings::SetFogStartDistance(float d) { S().fogStart = d; }
float RenderSettings::FogEndDistance() { return S().fogEnd; }
void RenderSettings::SetFogEndDistance(float d) { S().fogEnd = d; }
// Hands out a plain pointer, which callers must check for null before use.
Light* RenderSettings::Sun() { return S().sun.Get(); }
void RenderSettings::SetSun(Light* light) { S().sun = light; }
// Replaces the whole state, so the sun is dropped along with the colours and fog values and has to
// be set again.
void RenderSettings::ResetToDefaults() { S() = State{}; }

}  // namespace Engine
