#include "framework/Combat/Fragments/CombinedMeshRegion.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "framework/Combat/Fragments/CombinedMeshChunk.h"

namespace KorVane::Combat::Fragments {

BRAKMOR_REFLECT(CombinedMeshRegion) {}

void CombinedMeshRegion::OnCreate() {
    filter_ = Owner().AddComponent<Engine::MeshFilter>();
    Engine::MeshRenderer* renderer = Owner().AddComponent<Engine::MeshRenderer>();
    if (renderer) renderer->SetEnabled(false);
    renderer_ = renderer;
}

void CombinedMeshRegion::AddChunk(CombinedMeshChunk& chunk) {
    if (std::find(chunks_.begin(), chunks_.end(), Engine::Ref<CombinedMeshChunk>(&chunk)) == chunks_.end())
        chunks_.emplace_back(&chunk);
}

void CombinedMeshRegion::Rebuild() {
    std::erase_if(chunks_, [](const Engine::Ref<CombinedMeshChunk>& ref) { return !ref; });
    // A chunk's submesh i draws with its renderer's material i.
    struct Source {
        const Engine::MeshRenderer* renderer;
        std::shared_ptr<const Engine::Mesh> mesh;
    };
    std::vector<Source> sources;
    for (const auto& ref : chunks_) {
        const Engine::MeshFilter* filter = ref->OwnMeshFilter();
        const Engine::MeshRenderer* renderer = ref->OwnMeshRenderer();
        if (filter && renderer && filter->SharedMesh && filter->SharedMesh->VertexCount() > 0)
            sources.push_back({renderer, filter->SharedMesh});
    }
    Engine::MeshRenderer* own = renderer_.Get();
    Engine::MeshFilter* ownFilter = filter_.Get();
    if (!own || !ownFilter) return;
    const bool drawsHere = sources.size() > 1;
    for (const auto& ref : chunks_)
        if (Engine::MeshRenderer* r = ref->OwnMeshRenderer())
            r->SetEnabled(!drawsHere && ref->OwnMeshFilter() && ref->OwnMeshFilter()->SharedMesh);
    own->SetEnabled(drawsHere);
    if (!drawsHere) {
        ownFilter->SharedMesh.reset();
        return;
    }

    std::vector<Engine::AssetRef<Engine::Material>> materials;
    for (const Source& s : sources)
        for (const auto& material : s.renderer->SharedMaterials())
            if (std::find(materials.begin(), materials.end(), material) == materials.end())
                materials.push_back(material);
    std::vector<Engine::CombineInstance> perMaterial, final;
    for (const auto& material : materials) {
        perMaterial.clear();
        int64_t vertices = 0;
        for (const Source& s : sources) {
            const auto& used = s.renderer->SharedMaterials();
            const size_t n = std::min(used.size(), static_cast<size_t>(s.mesh->SubMeshCount()));
            for (size_t j = 0; j < n; ++j)
                if (used[j] == material) {
                    perMaterial.push_back({s.mesh, static_cast<int>(j), Engine::Matrix4x4::Identity()});
                    vertices += s.mesh->GetSubMesh(static_cast<int>(j)).vertexCount;
                }
        }
        auto merged = CombinedMeshChunk::GetResultingMesh(vertices);
        merged->CombineMeshes(perMaterial, true, false);
        final.push_back({std::move(merged), 0, Engine::Matrix4x4::Identity()});
    }
    int64_t total = 0;
    for (const auto& instance : final) total += instance.mesh->VertexCount();
    auto mesh = CombinedMeshChunk::GetResultingMesh(total);
    mesh->CombineMeshes(final, false, false);
    own->SetSharedMaterials(std::move(materials));
    ownFilter->SharedMesh = std::move(mesh);
}

}  // namespace KorVane::Combat::Fragments
