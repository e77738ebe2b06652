#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasBatch.h"

namespace Engine {

class Material;
class Mesh;
struct OutlineRequest;

struct FrameInfo {
    int width = 0, height = 0;  // window pixels
    float renderScale = 1;      // 3D cameras draw at this fraction, then scale up
};

// Everything a backend needs to draw one camera.
struct CameraPassInfo {
    Rect pixelRect;  // window pixels, bottom-left origin
    Matrix4x4 view, projection, viewProjection;
    Vector3 cameraPosition;
    CameraClear clear = CameraClear::SolidColor;
    Color background;
    Vector3 sunDirection{0, -1, 0};  // the light travels along it
    Color sunColor;                  // colour x intensity; black without a sun
    Color ambient;
    bool fog = false;
    Color fogColor;
    float fogStart = 0, fogEnd = 1;
    // The sun's shadow, drawn by the shadow pass just before this camera.
    bool shadows = false;
    Matrix4x4 shadowViewProjection;  // world to the depth map's clip space
    float shadowDistance = 0;        // from the camera; shadows fade out before it
    float shadowTexelSize = 0;       // world size of one texel of the depth map
};

// The sun's depth map for the next camera.
struct ShadowPassInfo {
    Matrix4x4 lightViewProjection;
    int resolution = 1024;
};

// A run of canvas triangles drawn with one state.
struct CanvasRun {
    CanvasDrawState state;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// What a device must do to draw a frame. The Renderer walks the scene, culls, sorts and
// counts; a backend only draws what it is handed, so the null one stays empty.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;
    virtual void BeginFrame(const FrameInfo& frame) = 0;
    virtual void BeginCamera(const CameraPassInfo& pass) = 0;
    // A set-pass: shader and material state for the following draws, its colour for lone ones.
    virtual void SetMaterial(const Material& material) = 0;
    // receiveShadows: the sun's shadow darkens it (when the pass has shadows).
    virtual void DrawMesh(const Mesh& mesh, int subMesh, const Matrix4x4& model, bool receiveShadows) = 0;
    // One submesh once per model matrix, in order, as one instanced draw; each instance in
    // its own colour (colors[i] goes with models[i], in place of the material's colour).
    virtual void DrawMeshInstanced(const Mesh& mesh, int subMesh, std::span<const Matrix4x4> models,
                                   std::span<const Color> colors, bool receiveShadows) = 0;
    // The sun's depth map, drawn before the camera it serves (between cameras, never inside
    // one). Casters are a range of a mesh's indices drawn once per model matrix (one
    // instanced draw), with depth only.
    virtual void BeginShadowPass(const ShadowPassInfo& pass) = 0;
    virtual void DrawShadowCasters(const Mesh& mesh, uint32_t indexStart, uint32_t indexCount,
                                   std::span<const Matrix4x4> models) = 0;
    virtual void EndShadowPass() = 0;
    // Canvas triangles through viewProjection; world space tests depth against the camera's.
    virtual void DrawCanvas(std::span<const CanvasVertex> vertices, std::span<const uint32_t> indices,
                            std::span<const CanvasRun> runs, const Matrix4x4& viewProjection, bool worldSpace) = 0;
    // An outline over the camera just drawn (between its drawing and the next camera); false
    // when the backend draws none.
    virtual bool DrawOutline(const OutlineRequest& /*request*/) { return false; }
    // The 3D cameras are done: scale the picture up to the window.
    virtual void EndCameras() = 0;
    virtual void EndFrame() = 0;
    // The finished frame, rows bottom to top; false when the backend keeps no pixels.
    virtual bool ReadPixels(std::vector<Color32>& /*pixels*/, int& /*width*/, int& /*height*/) { return false; }
};

}  // namespace Engine
