#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/render/Gles3Program.h"
#include "engine/render/OutlineRequest.h"
#include "engine/render/OutlineTargetFormat.h"

namespace Engine {

// The jump-flood outline on GLES 3: silhouette into an 8-bit target, nearest points seeded
// from it and flooded axis by axis between two targets, then the outline blended over the
// bound target within the current viewport. The nearest-point format is chosen from what the
// context supports, stepping down when a target turns out incomplete.
class Gles3OutlinePass {
public:
    struct MeshBinding {
        unsigned vao = 0;
        unsigned indexType = 0;
    };
    // Binds a mesh's vertex array (position at attribute 0) and tells its index type.
    using MeshBinder = std::function<MeshBinding(const Mesh&)>;

    // Null (logged) when the shaders fail.
    static std::unique_ptr<Gles3OutlinePass> Create();
    ~Gles3OutlinePass();
    Gles3OutlinePass(const Gles3OutlinePass&) = delete;
    Gles3OutlinePass& operator=(const Gles3OutlinePass&) = delete;

    bool Draw(const OutlineRequest& request, const MeshBinder& bindMesh);
    OutlineTargetFormat Format() const { return format_; }
    // The format of the last pass made (none before the first); for tests and diagnostics.
    static std::optional<OutlineTargetFormat> LastFormat();
    // Tests: passes made from now on act as if the context offered only this.
    static void OverrideSupport(std::optional<RenderTargetSupport> support);

private:
    Gles3OutlinePass() = default;
    bool BuildPrograms();
    bool EnsureTargets(int width, int height);
    void ReleaseTargets();

    RenderTargetSupport support_;
    OutlineTargetFormat format_ = OutlineTargetFormat::RG16Int;
    Gles3Program silhouette_;
    // Per nearest-point encoding: float-like (normalised, float) or integer.
    struct FloodPrograms {
        Gles3Program init, flood, outline;
    };
    FloodPrograms normalised_, integer_;
    unsigned emptyVao_ = 0;
    unsigned silhouetteTex_ = 0, silhouetteFbo_ = 0;
    unsigned nearestTex_[2] = {0, 0}, nearestFbo_[2] = {0, 0};
    int width_ = 0, height_ = 0;
};

}  // namespace Engine
