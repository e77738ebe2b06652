#pragma once
#include "engine/render/RenderBackend.h"

namespace Engine {

// Draws nothing; the Renderer still walks, culls and counts the scene into it (a headless
// application skips that too).
class NullRenderer : public RenderBackend {
public:
    const char* Name() const override { return "null"; }
    void BeginFrame(const FrameInfo&) override {}
    void BeginCamera(const CameraPassInfo&) override {}
    void SetMaterial(const Material&) override {}
    void DrawMesh(const Mesh&, int, const Matrix4x4&, bool) override {}
    void DrawMeshInstanced(const Mesh&, int, std::span<const Matrix4x4>, std::span<const Color>, bool) override {}
    void BeginShadowPass(const ShadowPassInfo&) override {}
    void DrawShadowCasters(const Mesh&, uint32_t, uint32_t, std::span<const Matrix4x4>) override {}
    void EndShadowPass() override {}
    void DrawCanvas(std::span<const CanvasVertex>, std::span<const uint32_t>, std::span<const CanvasRun>,
                    const Matrix4x4&, bool) override {}
    void EndCameras() override {}
    void EndFrame() override {}
};

}  // namespace Engine
