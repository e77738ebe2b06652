#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Gles3FrameFences.h"
#include "engine/render/Gles3Program.h"
#include "engine/render/RenderBackend.h"

namespace Engine {

class Gles3OutlinePass;
class Texture;

// OpenGL ES 3.0 forward renderer: per-pixel sun + ambient lighting on flat normals, the
// sun's shadow from a depth map with filtered comparisons, linear fog, unlit and
// alpha-blended materials, render scale through an offscreen target, the canvas over it.
// GPU copies of meshes and textures are made on first draw and refreshed when their version
// changes; copies unused for a while are freed. At most two frames are queued on the GPU.
class Gles3Renderer : public RenderBackend {
public:
    // Null (logged) without a current GLES 3 context or when the shaders fail.
    static std::unique_ptr<Gles3Renderer> Create();
    ~Gles3Renderer() override;

    const char* Name() const override { return "gles3"; }
    void BeginFrame(const FrameInfo& frame) override;
    void BeginCamera(const CameraPassInfo& pass) override;
    void SetMaterial(const Material& material) override;
    void DrawMesh(const Mesh& mesh, int subMesh, const Matrix4x4& model, bool receiveShadows) override;
    void DrawMeshInstanced(const Mesh& mesh, int subMesh, std::span<const Matrix4x4> models,
                           std::span<const Color> colors, bool receiveShadows) override;
    void BeginShadowPass(const ShadowPassInfo& pass) override;
    void DrawShadowCasters(const Mesh& mesh, uint32_t indexStart, uint32_t indexCount,
                           std::span<const Matrix4x4> models) override;
    void EndShadowPass() override;
    void DrawCanvas(std::span<const CanvasVertex> vertices, std::span<const uint32_t> indices,
                    std::span<const CanvasRun> runs, const Matrix4x4& viewProjection, bool worldSpace) override;
    bool DrawOutline(const OutlineRequest& request) override;
    void EndCameras() override;
    void EndFrame() override;
    bool ReadPixels(std::vector<Color32>& pixels, int& width, int& height) override;

private:
    struct GpuMesh;
    struct GpuTexture;
    struct MeshInstance {
        float model[16];
        float normal[9];  // column-major 3x3
        float color[4] = {1, 1, 1, 1};
    };
    static MeshInstance InstanceOf(const Matrix4x4& model);
    Gles3Renderer() = default;
    bool Init();
    GpuMesh& Upload(const Mesh& mesh);
    unsigned BindTexture(const Texture* texture, int unit);
    void EnsureTarget(int width, int height);
    void EnsureShadowMap(int size);
    void FreeUnused();
    void SetShadowed(bool receiveShadows);
    unsigned NextInstanceBuffer();

    Gles3Program meshProgram_, canvasProgram_, depthProgram_;
    std::unique_ptr<Gles3OutlinePass> outline_;  // made on first use
    bool outlineUnavailable_ = false;
    struct {
        int viewProj, lit, sunDir, sunColor, ambient, cameraPos, fog, fogColor, tex;
        int shadowed, shadowMatrix, shadowParams, shadowMap;
    } mu_{};
    struct {
        int lightViewProj;
    } du_{};
    struct {
        int viewProj, tex;
    } cu_{};
    std::unordered_map<uint64_t, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<uint64_t, std::unique_ptr<GpuTexture>> textures_;
    std::vector<MeshInstance> instances_;
    unsigned canvasVao_ = 0, canvasVbo_ = 0, canvasIbo_ = 0;
    unsigned targetFbo_ = 0, targetColor_ = 0, targetDepth_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    unsigned shadowFbo_ = 0, shadowMap_ = 0;
    // Per frame in flight.
    std::array<std::vector<unsigned>, Gles3FrameFences::FRAMES_IN_FLIGHT> instanceBuffers_;
    size_t nextInstanceBuffer_ = 0;
    int shadowSize_ = 0;
    bool passShadows_ = false;
    int shadowedUniform_ = -1;
    FrameInfo frame_;
    bool scaled_ = false;
    bool passFog_ = false;
    Color materialColor_ = Color::White();  // lone draws' colour, from the last SetMaterial
    float fogStart_ = 0, fogEnd_ = 1;
    long frameNumber_ = 0;
    Gles3FrameFences fences_;
};

}  // namespace Engine
