#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/render/CanvasBatch.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderCounters.h"

namespace Engine {

class RendererComponent;

// Draws every enabled camera (ascending depth) and then the canvas, through a backend:
// culling (frustum, culling mask, level of detail), sorting (opaque by material, transparent
// back to front), the sun's shadow pass before each camera that shows a receiver, and the
// counters are done here, so every backend counts the same. A headless application draws
// nothing: its frames only drop the canvas, and the counters stay those of the last drawn frame.
class Renderer : public EngineSystem {
public:
    static constexpr int ORDER = 1000;

    Renderer();
    ~Renderer() override;
    int Order() const override { return ORDER; }
    void Render() override;

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& Backend() { return *backend_; }

    // The UI draws of this frame; cleared after drawing.
    CanvasBatch& Canvas() { return canvas_; }
    const RenderCounters& Counters() const { return last_; }

    bool frustumCulling = true;
    // Opaque renderers showing the same submesh with materials that differ at most in colour
    // (and the same shadow receiving) are drawn as one instanced draw, moving or not: the
    // instances' matrices and colours are handed over every frame. Merging the geometry of static scenery is the mesh
    // merger's business, not the renderer's. Off, every submesh draws alone.
    bool batching = true;

    // Around each camera's drawing, for effects that add their own passes.
    Event<Camera&> BeforeCamera;
    Event<Camera&> AfterCamera;

    // The last drawn frame (before the window swaps it), rows bottom to top.
    bool ReadPixels(std::vector<Color32>& pixels, int& width, int& height);
    // Writes the last drawn frame as a PNG; false (logged) when there is no picture or the
    // file cannot be written.
    bool SaveScreenshot(const std::string& path);

private:
    struct DrawItem;
    struct ShadowCaster;
    void DrawCamera(Camera& camera, uint32_t pass, RenderCounters& counters);
    // Neighbouring transparent world-space items of one material become one item.
    void JoinWorldSpaceRuns();
    // The sun's depth map for this camera; sets the pass's shadow fields when anything casts.
    void DrawShadowPass(const Camera& camera, uint32_t pass, CameraPassInfo& info, RenderCounters& counters);
    void DrawCanvasCommands(const std::vector<const CanvasDrawCommand*>& commands, const Matrix4x4& viewProjection,
                            bool worldSpace, RenderCounters& counters);

    std::unique_ptr<RenderBackend> backend_;
    CanvasBatch canvas_;
    RenderCounters last_;
    uint32_t pass_ = 0;
    std::vector<Camera*> cameras_;
    std::vector<DrawItem> items_;
    std::vector<ShadowCaster> casters_;
    std::vector<Matrix4x4> models_;
    std::vector<std::unique_ptr<Mesh>> joined_;  // reused every pass
    size_t joinedUsed_ = 0;
    std::vector<Color> colors_;
    std::vector<const CanvasDrawCommand*> commands_;
    std::vector<uint32_t> canvasIndices_;
    std::vector<CanvasRun> runs_;
};

// "null" or "gles3" (needs a current GLES 3 context); null (logged) for another name.
std::unique_ptr<RenderBackend> CreateRenderBackend(std::string_view name);

}  // namespace Engine
