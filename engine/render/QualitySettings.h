#pragma once

namespace Engine {

// Global quality knobs the quality adapters turn.
class QualitySettings {
public:
    // Multiplies every level-of-detail group's screen height: below 1 switches to coarser
    // levels sooner. Kept above 0.
    static float LodBias();
    static void SetLodBias(float bias);
    // Fraction of the window the 3D cameras draw at, then scaled up; clamped to [0.1, 1].
    static float RenderScale();
    static void SetRenderScale(float scale);
    // World units; shadows are not drawn yet, the value is kept for the cameras that will.
    static float ShadowDistance();
    static void SetShadowDistance(float distance);

    static void ResetToDefaults();
};

}  // namespace Engine
