#pragma once

namespace KorVane::Helpers {

// Shadow distance and render scale of the renderer's quality settings.
class GraphicsUtils {
public:
    static float ShadowDistance();
    static void SetShadowDistance(float distanceInWorldUnits);

    static float RenderScale();
    // Clamped to [min, 1] and quantised to steps (halves to even); set only when it changes.
    static void SetRenderScale(float renderScale, float step = 0.1f, float min = 0.2f);
};

}  // namespace KorVane::Helpers
