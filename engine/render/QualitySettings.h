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
    // World units from the camera within which the sun casts shadows; 0 turns them off.
    static float ShadowDistance();
    static void SetShadowDistance(float distance);
    // Texels along each side of the sun's depth map; clamped to [256, 4096].
    static int ShadowResolution();
    static void SetShadowResolution(int texels);

    static void ResetToDefaults();
};

}  // namespace Engine
