/*
 * Merges the meshes of several chunks into one mesh with one submesh per drawing state, and
 * switches the chunks' own renderers off while it draws for them. The manager registers a chunk
 * with AddChunk and calls Rebuild after each merge, which starts afresh from the chunks' current
 * meshes. Rebuild first merges by material, tints the vertices where the colour can be baked,
 * groups the results by the material they will be drawn with, and joins the groups last. The white
 * materials in whites_ outlive a rebuild, while the groups and intermediate meshes do not.
 */
#include "framework/Combat/Fragments/CombinedMeshRegion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "framework/Combat/Fragments/CombinedMeshChunk.h"

namespace KorVane::Combat::Fragments {

BRAKMOR_REFLECT(CombinedMeshRegion) {}

void CombinedMeshRegion::OnCreate() {
    filter_ = Owner().AddComponent<Engine::MeshFilter>();
    Engine::MeshRenderer* renderer = Owner().AddComponent<Engine::MeshRenderer>();
    // Stays off until Rebuild finds at least two chunks to draw.
    if (renderer) renderer->SetEnabled(false);
    renderer_ = renderer;
}

void CombinedMeshRegion::AddChunk(CombinedMeshChunk& chunk) {
    if (std::find(chunks_.begin(), chunks_.end(), Engine::Ref<CombinedMeshChunk>(&chunk)) == chunks_.end())
        chunks_.emplace_back(&chunk);
}

void CombinedMeshRegion::Rebuild() {
    // The loops below dereference the references unchecked, so dead chunks are removed first.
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
    // Leaves before any chunk renderer is switched off, so the chunks go on drawing when the
    // region cannot.
    if (!own || !ownFilter) return;
    // Only chunks with a non-empty mesh count. When two shrink to one, the loop below turns the
    // remaining chunk's renderer back on and the region drops its mesh.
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
    // Materials that differ only in colour draw as one submesh, the colour moved into the
    // vertices: a region would otherwise cost a draw per colour of its scenery.
    struct Group {
        Engine::AssetRef<Engine::Material> drawnWith;
        std::vector<Engine::CombineInstance> parts;
    };
    std::vector<Group> groups;
    std::vector<Engine::CombineInstance> perMaterial;
    for (const auto& material : materials) {
        perMaterial.clear();
        int64_t vertices = 0;
        for (const Source& s : sources) {
            const auto& used = s.renderer->SharedMaterials();
            // Materials and submeshes pair up by index, so extras on either side are ignored:
            // three materials over two submeshes give two pairs.
            const size_t n = std::min(used.size(), static_cast<size_t>(s.mesh->SubMeshCount()));
            for (size_t j = 0; j < n; ++j)
                if (used[j] == material) {
                    // Chunks and regions are both placed unrotated at the origin with local scale
                    // one, so the vertices need no transform.
                    perMaterial.push_back({s.mesh, static_cast<int>(j), Engine::Matrix4x4::Identity()});
                    vertices += s.mesh->GetSubMesh(static_cast<int>(j)).vertexCount;
                }
        }
        auto merged = CombinedMeshChunk::GetResultingMesh(vertices);
        merged->CombineMeshes(perMaterial, true, false);
        const Engine::Material* m = material ? material.get() : Engine::Material::Default().get();
        Engine::AssetRef<Engine::Material> drawnWith = material;
        if (Bakeable(*m)) {
            TintColors(*merged, m->color);
            drawnWith = WhiteLike(*m);
        }
        // Red and blue materials with the same drawing state both get the same white one here, so
        // their meshes become two parts of one group. A material that cannot be baked keeps its
        // own colour and is grouped under itself.
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const Group& g) { return g.drawnWith == drawnWith; });
        if (group == groups.end()) group = groups.insert(groups.end(), Group{drawnWith, {}});
        group->parts.push_back({std::move(merged), 0, Engine::Matrix4x4::Identity()});
    }
    std::vector<Engine::CombineInstance> final;
    std::vector<Engine::AssetRef<Engine::Material>> drawn;
    for (Group& g : groups) {
        int64_t vertices = 0;
        for (const auto& part : g.parts) vertices += part.mesh->VertexCount();
        auto mesh = CombinedMeshChunk::GetResultingMesh(vertices);
        mesh->CombineMeshes(g.parts, true, false);
        final.push_back({std::move(mesh), 0, Engine::Matrix4x4::Identity()});
        drawn.push_back(g.drawnWith);
    }
    int64_t total = 0;
    for (const auto& instance : final) total += instance.mesh->VertexCount();
    auto mesh = CombinedMeshChunk::GetResultingMesh(total);
    // The groups stay separate submeshes in this last merge, and drawn was filled in the same
    // order, so submesh i uses material i.
    mesh->CombineMeshes(final, false, false);
    own->SetSharedMaterials(std::move(drawn));
    ownFilter->SharedMesh = std::move(mesh);
}

// Vertex colours hold 0 to 255 per channel, so a component of 2 would need 510 and cannot be
// baked. NaN fails both comparisons and is refused as well.
bool CombinedMeshRegion::Bakeable(const Engine::Material& m) {
    const auto unit = [](float v) { return v >= 0 && v <= 1; };
    return unit(m.color.r) && unit(m.color.g) && unit(m.color.b) && unit(m.color.a);
}

// Multiplies the tint into the colours already there; vertices without one count as white. A
// channel of 255 with tint 0.5 gives 127.5, rounded to 128. The tint must have passed Bakeable, or
// the cast to 8 bits would not hold the result.
void CombinedMeshRegion::TintColors(Engine::Mesh& mesh, const Engine::Color& tint) {
    std::vector<Engine::Color32> colors = mesh.Colors();
    colors.resize(static_cast<size_t>(mesh.VertexCount()), Engine::Color32{255, 255, 255, 255});
    const auto scale = [](uint8_t c, float by) { return static_cast<uint8_t>(std::lround(c * by)); };
    for (Engine::Color32& c : colors)
        c = {scale(c.r, tint.r), scale(c.g, tint.g), scale(c.b, tint.b), scale(c.a, tint.a)};
    mesh.SetColors(std::move(colors));
}

// One white material per drawing state, kept across rebuilds so draws keep sorting alike.
Engine::AssetRef<Engine::Material> CombinedMeshRegion::WhiteLike(const Engine::Material& m) {
    // Handing back the stored material instead of a fresh clone is what lets Rebuild match groups
    // by drawnWith.
    for (const auto& white : whites_)
        if (white->SameDrawState(m)) return white;
    auto white = m.Clone();
    // The tint is already in the vertices, so keeping the colour here would apply it twice.
    white->color = Engine::Color::White();
    white->SetAssetName("CombinedScenery");
    whites_.push_back(white);
    return white;
}

}  // namespace KorVane::Combat::Fragments
