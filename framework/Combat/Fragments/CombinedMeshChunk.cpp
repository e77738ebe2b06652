/*
 * Collects pieces and folds them into one mesh drawn by the chunk's own renderer. Adding only
 * lists a piece's filter and renderer; when enough are listed the chunk hands itself to
 * CombinedMeshChunksManager, and the work is done in CombineMeshes. That gathers the materials,
 * merges by one of two paths, switches the source renderers off and leaves the chunk's own mesh as
 * the sole entry for next time. OnCreate has to run first, since the result needs the own filter
 * and renderer.
 */
#include "framework/Combat/Fragments/CombinedMeshChunk.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "framework/Combat/Fragments/CombinedMeshChunksManager.h"
#include "framework/Helpers/Constants.h"

namespace KorVane::Combat::Fragments {

BRAKMOR_REFLECT(CombinedMeshChunk) {}

namespace {
// Shared by every chunk: merges run one at a time on the main thread.
std::vector<Engine::CombineInstance>& FinalList() {
    // Kept between merges so that the allocated capacity is reused; the list can still grow past
    // the reserved 24.
    static std::vector<Engine::CombineInstance> list = [] {
        std::vector<Engine::CombineInstance> l;
        l.reserve(24);
        return l;
    }();
    return list;
}
// A second list is needed because MultiMaterialMerge fills this one per material while FinalList
// is still being built.
std::vector<Engine::CombineInstance>& SubmeshList() {
    static std::vector<Engine::CombineInstance> list = [] {
        std::vector<Engine::CombineInstance> l;
        l.reserve(24);
        return l;
    }();
    return list;
}
}  // namespace

void CombinedMeshChunk::OnCreate() {
    ownMeshFilter_ = Owner().AddComponent<Engine::MeshFilter>();
    Engine::MeshRenderer* renderer = Owner().AddComponent<Engine::MeshRenderer>();
    // Stays off until CombineMeshes has given it a mesh to draw.
    if (renderer) renderer->SetEnabled(false);
    ownMeshRenderer_ = renderer;
    meshFilters_.reserve(48);
    meshRenderers_.reserve(48);
    uniqueMaterials_.reserve(8);
}

bool CombinedMeshChunk::AddWithoutCombine(Engine::SceneObject& object) {
    return AddWithoutCombine(object, nullptr, nullptr);
}

bool CombinedMeshChunk::AddWithoutCombine(Engine::SceneObject& object, Engine::MeshFilter* filter,
                                          Engine::MeshRenderer* renderer) {
    // Null arguments mean that the component is looked up on the object.
    if (!filter) filter = object.GetComponent<Engine::MeshFilter>();
    if (!renderer) renderer = object.GetComponent<Engine::MeshRenderer>();
    // The enabled test also turns away pieces merged earlier, whose renderers
    // DeactivateMeshRenderers has switched off.
    if (!filter || !renderer || !renderer->Enabled()) return false;
    // Both lists must grow together: MultiMaterialMerge pairs filter and renderer by index.
    meshFilters_.emplace_back(filter);
    meshRenderers_.emplace_back(renderer);
    return true;
}

void CombinedMeshChunk::QueueWhenFull(bool force) {
    CombinedMeshChunksManager* manager = CombinedMeshChunksManager::Instance();
    // Without a manager the pieces stay listed and go on being drawn by their own renderers.
    if (!manager) return;
    // Past the minimum, every further Add calls the manager again until a merge shortens the list.
    if (force || Count() >= manager->MinNumberOfFragmentsToCombine) manager->AddToCombineQueue(*this);
}

void CombinedMeshChunk::Add(Engine::SceneObject& object) {
    if (AddWithoutCombine(object)) QueueWhenFull(false);
}

void CombinedMeshChunk::Add(const std::vector<Engine::Ref<Engine::SceneObject>>& objects, bool forceCombineMeshes) {
    for (const auto& ref : objects)
        if (Engine::SceneObject* object = ref.Get()) AddWithoutCombine(*object);
    // Checked once after the whole batch, so a large batch is not queued piece by piece.
    QueueWhenFull(forceCombineMeshes);
}

std::shared_ptr<Engine::Mesh> CombinedMeshChunk::GetResultingMesh(int64_t numVertices) {
    auto mesh = std::make_shared<Engine::Mesh>();
    // 65535 vertices keep the mesh's default index format; 65536 switch to 32-bit indices.
    if (numVertices > MESH_16BIT_BUFFER_VERTEX_LIMIT) mesh->SetIndexFormat(Engine::IndexFormat::UInt32);
    return mesh;
}

void CombinedMeshChunk::CombineMeshes() {
    // The material list is kept from earlier merges and only appended to, so known materials hold
    // their positions.
    for (const auto& ref : meshRenderers_) {
        const Engine::MeshRenderer* renderer = ref.Get();
        if (!renderer) continue;
        for (const auto& material : renderer->SharedMaterials())
            if (std::find(uniqueMaterials_.begin(), uniqueMaterials_.end(), material) == uniqueMaterials_.end())
                uniqueMaterials_.push_back(material);
    }
    if (uniqueMaterials_.size() == 1)
        SameMaterialMerge();
    else
        MultiMaterialMerge();

    // Only the own mesh is listed afterwards, so Count() restarts at 1: with a minimum of 10, nine
    // new pieces queue the chunk again.
    meshFilters_.clear();
    meshRenderers_.clear();
    // The next merge folds the current combined mesh in.
    meshFilters_.push_back(ownMeshFilter_);
    meshRenderers_.push_back(ownMeshRenderer_);
    if (Engine::MeshRenderer* own = ownMeshRenderer_.Get()) own->SetEnabled(true);
}

void CombinedMeshChunk::SameMaterialMerge() {
    auto& instances = FinalList();
    instances.clear();
    int64_t vertices = 0;
    for (const auto& ref : meshFilters_) {
        const Engine::MeshFilter* filter = ref.Get();
        if (!filter || !filter->SharedMesh) continue;
        // Vertices are baked into world space, and the own mesh passes through its own matrix
        // again at each later merge, so the chunk's node has to stay at identity for the geometry
        // to keep its place.
        const Engine::Matrix4x4 matrix = filter->Owner().Node().LocalToWorld();
        // Every submesh: with one material they all draw alike, and dropping any loses geometry.
        for (int s = 0; s < filter->SharedMesh->SubMeshCount(); ++s)
            instances.push_back({filter->SharedMesh, s, matrix});
        vertices += filter->SharedMesh->VertexCount();
    }
    if (Engine::MeshRenderer* own = ownMeshRenderer_.Get()) {
        if (own->SharedMaterials().size() != uniqueMaterials_.size()) own->SetSharedMaterials(uniqueMaterials_);
        // A renderer already holding one different material passes the size test above, so the
        // material is set in any case.
        own->SetSharedMaterial(uniqueMaterials_.front());
    }
    // A new mesh is built because the current own mesh can be among the sources.
    auto mesh = GetResultingMesh(vertices);
    mesh->CombineMeshes(instances, true, true);
    GiveOwnFilter(std::move(mesh));
    // Needs the renderer list, so it has to run before CombineMeshes clears it.
    DeactivateMeshRenderers(static_cast<int>(meshRenderers_.size()));
    instances.clear();
}

void CombinedMeshChunk::MultiMaterialMerge() {
    auto& finalList = FinalList();
    auto& submeshList = SubmeshList();
    finalList.clear();
    int64_t total = 0;
    for (const auto& material : uniqueMaterials_) {
        int64_t count = 0;
        for (size_t i = 0; i < meshRenderers_.size(); ++i) {
            const Engine::MeshRenderer* renderer = meshRenderers_[i].Get();
            const Engine::MeshFilter* filter = meshFilters_[i].Get();
            if (!renderer || !filter || !filter->SharedMesh) continue;
            const auto& materials = renderer->SharedMaterials();
            for (size_t j = 0; j < materials.size(); ++j) {
                // A renderer can have more materials than its mesh has submeshes; the surplus is
                // skipped.
                if (materials[j] != material || static_cast<int>(j) >= filter->SharedMesh->SubMeshCount()) continue;
                submeshList.push_back({filter->SharedMesh, static_cast<int>(j), filter->Owner().Node().LocalToWorld()});
                // The whole mesh is counted for each matching submesh: 40000 vertices with two
                // matches count as 80000. A high count only selects the wider index format sooner.
                count += filter->SharedMesh->VertexCount();
            }
        }
        if (submeshList.size() == 1) {
            // A single source goes straight into the final list with its own matrix, which saves
            // an intermediate mesh.
            finalList.push_back(submeshList.front());
        } else if (!submeshList.empty()) {
            auto intermediate = GetResultingMesh(count);
            intermediate->CombineMeshes(submeshList, true, true);
            // The intermediate mesh is already in world space and has one submesh, hence the
            // identity matrix and index 0.
            finalList.push_back({intermediate, 0, Engine::Matrix4x4::Identity()});
        }
        submeshList.clear();
        total += count;
    }
    if (Engine::MeshRenderer* own = ownMeshRenderer_.Get())
        if (own->SharedMaterials().size() != uniqueMaterials_.size()) own->SetSharedMaterials(uniqueMaterials_);
    auto mesh = GetResultingMesh(total);
    // Submeshes are not merged here, so each entry keeps its own, in the order of
    // uniqueMaterials_.
    mesh->CombineMeshes(finalList, false, true);
    GiveOwnFilter(std::move(mesh));
    DeactivateMeshRenderers(static_cast<int>(meshRenderers_.size()));
    // The list is static, so clearing it lets go of the source and intermediate meshes.
    finalList.clear();
}

void CombinedMeshChunk::GiveOwnFilter(std::shared_ptr<Engine::Mesh> mesh) {
    if (Engine::MeshFilter* own = ownMeshFilter_.Get()) own->SharedMesh = std::move(mesh);
}

void CombinedMeshChunk::DeactivateMeshRenderers(int count) {
    // The count comes from the caller and is limited to what is listed; zero or less does nothing.
    const int n = std::min(count, static_cast<int>(meshRenderers_.size()));
    for (int i = 0; i < n; ++i) {
        Engine::MeshRenderer* renderer = meshRenderers_[static_cast<size_t>(i)].Get();
        // From the second merge on the own renderer is listed too, and without this test the chunk
        // could deactivate its own object.
        if (!renderer || renderer == ownMeshRenderer_.Get()) continue;
        renderer->SetEnabled(false);
        Engine::SceneObject& piece = renderer->Owner();
        // Its picture is in the combined mesh now: shot loose, it would leave that picture standing.
        if (piece.Layer() == Helpers::Constants::FRAGMENTS_LAYER)
            piece.SetLayer(Helpers::Constants::STATIC_ENVIRONMENT_LAYER);
        // A piece with a collider stays active, so it can still be collided with after its
        // renderer is off.
        if (!piece.GetComponent<Engine::Collider>()) piece.SetActive(false);
    }
}

}  // namespace KorVane::Combat::Fragments
