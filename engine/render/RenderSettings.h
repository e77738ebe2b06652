#pragma once
#include "engine/math/Color.h"

namespace Engine {

class Light;

enum class FogMode : uint8_t { Linear };

// Scene-wide lighting: ambient colour, linear fog, the sun.
class RenderSettings {
public:
    static Color AmbientLight();
    static void SetAmbientLight(Color c);

    static bool Fog();
    static void SetFog(bool enabled);
    static FogMode GetFogMode();
    static void SetFogMode(FogMode mode);
    static Color FogColor();
    static void SetFogColor(Color c);
    // Distances from the camera in world units.
    static float FogStartDistance();
    static void SetFogStartDistance(float d);
    static float FogEndDistance();
    static void SetFogEndDistance(float d);

    // The light that acts as the sun; null: the first enabled directional light.
    static Light* Sun();
    static void SetSun(Light* light);

    static void ResetToDefaults();
};

}  // namespace Engine
