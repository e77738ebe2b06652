#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace KorVane::Combat::Fragments {

class CombinedMeshChunk;

// Draws the merged chunks of a block of grid cells as one mesh, one submesh per drawing state
// (materials that differ only in colour share one, the colour baked into the vertices): each
// chunk alone would cost a draw per material and a shadow draw, and a view holds dozens of them. The chunks keep their own meshes and bookkeeping; only their drawing moves here,
// and a lone chunk keeps drawing itself.
class CombinedMeshRegion : public Engine::Component {
    BRAKMOR_REFLECTED(CombinedMeshRegion, Engine::Component)

public:
    void AddChunk(CombinedMeshChunk& chunk);
    // Rebuilds the mesh from the live chunks' current meshes.
    void Rebuild();

    int ChunkCount() const { return static_cast<int>(chunks_.size()); }
    Engine::MeshFilter* OwnMeshFilter() const { return filter_.Get(); }
    Engine::MeshRenderer* OwnMeshRenderer() const { return renderer_.Get(); }

    void OnCreate() override;

private:
    static bool Bakeable(const Engine::Material& m);
    static void TintColors(Engine::Mesh& mesh, const Engine::Color& tint);
    Engine::AssetRef<Engine::Material> WhiteLike(const Engine::Material& m);

    std::vector<Engine::Ref<CombinedMeshChunk>> chunks_;
    std::vector<std::shared_ptr<Engine::Material>> whites_;
    Engine::Ref<Engine::MeshFilter> filter_;
    Engine::Ref<Engine::MeshRenderer> renderer_;
};

}  // namespace KorVane::Combat::Fragments
