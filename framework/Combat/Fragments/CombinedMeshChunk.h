#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/Combat/Fragments/CombinedMeshRegion.h"

namespace KorVane::Combat::Fragments {

class CombinedMeshRegion;

// One grid cell's combined mesh: the pieces listed since the last merge are folded into
// its own mesh, one submesh per material (in the order the materials were first seen).
class CombinedMeshChunk : public Engine::Component {
    BRAKMOR_REFLECTED(CombinedMeshChunk, Engine::Component)

public:
    static constexpr int64_t MESH_16BIT_BUFFER_VERTEX_LIMIT = 65535;

    int Count() const { return static_cast<int>(meshFilters_.size()); }

    // False unless the object has a mesh filter and an enabled mesh renderer.
    bool AddWithoutCombine(Engine::SceneObject& object);
    bool AddWithoutCombine(Engine::SceneObject& object, Engine::MeshFilter* filter, Engine::MeshRenderer* renderer);
    // Queues this chunk when it lists MinNumberOfFragmentsToCombine pieces or more.
    void Add(Engine::SceneObject& object);
    void Add(const std::vector<Engine::Ref<Engine::SceneObject>>& objects, bool forceCombineMeshes = false);

    void CombineMeshes();
    static std::shared_ptr<Engine::Mesh> GetResultingMesh(int64_t numVertices);
    void DeactivateMeshRenderers(int count);

    const std::vector<Engine::AssetRef<Engine::Material>>& UniqueMaterials() const { return uniqueMaterials_; }
    Engine::MeshFilter* OwnMeshFilter() const { return ownMeshFilter_.Get(); }
    Engine::MeshRenderer* OwnMeshRenderer() const { return ownMeshRenderer_.Get(); }
    // The region that draws this chunk once merged; null before.
    CombinedMeshRegion* Region() const { return region_.Get(); }
    void SetRegion(CombinedMeshRegion& region) { region_ = &region; }

    void OnCreate() override;

private:
    void QueueWhenFull(bool force);
    void SameMaterialMerge();
    void MultiMaterialMerge();
    void GiveOwnFilter(std::shared_ptr<Engine::Mesh> mesh);

    std::vector<Engine::Ref<Engine::MeshFilter>> meshFilters_;
    std::vector<Engine::Ref<Engine::MeshRenderer>> meshRenderers_;
    std::vector<Engine::AssetRef<Engine::Material>> uniqueMaterials_;
    Engine::Ref<Engine::MeshFilter> ownMeshFilter_;
    Engine::Ref<Engine::MeshRenderer> ownMeshRenderer_;
    Engine::Ref<CombinedMeshRegion> region_;
};

}  // namespace KorVane::Combat::Fragments
