/*
 * Merges the meshes of an object's children into one mesh on the object's own filter.
 * CombineMeshes moves the node to the origin, runs the single- or multi-material variant and then
 * restores the node's place and pose. Both variants get their input from GetMeshFiltersToCombine,
 * whose list has the object's own filter at index 0 as the target and the pieces from index 1 on.
 * Once the new mesh is in place, the pieces are destroyed, deactivated or left alone according to
 * the flags.
 */
#include "framework/Helpers/MeshCombiner.h"

#include <algorithm>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace KorVane::Helpers {

using Engine::CombineInstance;
using Engine::Mesh;
using Engine::MeshFilter;
using Engine::MeshRenderer;

BRAKMOR_REFLECT(MeshCombiner) {
    type.Field("createMultiMaterialMesh", &MeshCombiner::createMultiMaterialMesh)
        .Field("onlyAffectStaticChildren", &MeshCombiner::onlyAffectStaticChildren)
        .Field("combineInactiveChildren", &MeshCombiner::combineInactiveChildren)
        .Field("deactivateCombinedChildren", &MeshCombiner::deactivateCombinedChildren)
        .Field("deactivateCombinedChildrenMeshRenderers", &MeshCombiner::deactivateCombinedChildrenMeshRenderers)
        .Field("generateUVMap", &MeshCombiner::generateUVMap)
        .Field("destroyCombinedChildren", &MeshCombiner::destroyCombinedChildren)
        .Field("folderPath", &MeshCombiner::folderPath)
        .Field("meshFiltersToSkip", &MeshCombiner::meshFiltersToSkip);
}

void MeshCombiner::SetDeactivateCombinedChildren(bool v) {
    deactivateCombinedChildren = v;
    CheckDeactivateCombinedChildren();
}

void MeshCombiner::SetDeactivateCombinedChildrenMeshRenderers(bool v) {
    deactivateCombinedChildrenMeshRenderers = v;
    CheckDeactivateCombinedChildren();
}

void MeshCombiner::SetDestroyCombinedChildren(bool v) {
    destroyCombinedChildren = v;
    CheckDestroyCombinedChildren();
}

// Destroying excludes both kinds of deactivation, and the option switched on last wins. Switching
// one off does not bring another back. Writing the fields directly bypasses this rule.
void MeshCombiner::CheckDeactivateCombinedChildren() {
    if (deactivateCombinedChildren || deactivateCombinedChildrenMeshRenderers) destroyCombinedChildren = false;
}

void MeshCombiner::CheckDestroyCombinedChildren() {
    if (destroyCombinedChildren) {
        deactivateCombinedChildren = false;
        deactivateCombinedChildrenMeshRenderers = false;
    }
}

MeshRenderer* MeshCombiner::OwnRenderer() const { return Owner().GetComponent<MeshRenderer>(); }

bool MeshCombiner::CombineMeshes(bool showCreatedMeshInfo) {
    if (!Owner().GetComponent<MeshFilter>() || !OwnRenderer()) {
        Engine::Log::Error("MeshCombiner: \"" + Owner().Name() +
                           "\" needs its own mesh filter and mesh renderer; nothing combined");
        return false;
    }
    // The pieces' matrices become relative to this node while it stands at the origin.
    Engine::SceneNode& node = Node();
    const Engine::Vector3 localPosition = node.LocalPosition();
    const Engine::Quaternion localRotation = node.LocalRotation();
    const Engine::Vector3 localScale = node.LocalScale();
    const int siblingIndex = node.SiblingIndex();
    Engine::SceneNode* parent = node.Parent();
    // Detached so that no parent transform enters the pieces' LocalToWorld matrices. The world
    // pose is read after this, when the node is at the top level.
    node.SetParent(nullptr, true);
    const Engine::Vector3 position = node.Position();
    const Engine::Quaternion rotation = node.Rotation();
    const Engine::Vector3 scale = node.LocalScale();
    node.SetPositionAndRotation(Engine::Vector3::Zero(), Engine::Quaternion::Identity());
    node.SetLocalScale(Engine::Vector3::One());

    if (createMultiMaterialMesh)
        CombineMeshesWithMutliMaterial(showCreatedMeshInfo);
    else
        CombineMeshesWithSingleMaterial(showCreatedMeshInfo);

    // Undoes the steps in reverse: pose first, then parent. The sibling index follows the parent,
    // since it refers to a place among that parent's children.
    node.SetPositionAndRotation(position, rotation);
    node.SetLocalScale(scale);
    if (parent) node.SetParent(parent, true);
    node.SetSiblingIndex(siblingIndex);
    // The local pose is put back as it was, not recomputed through the parent's inverse.
    node.SetLocalPosition(localPosition);
    node.SetLocalRotation(localRotation);
    node.SetLocalScale(localScale);
    return true;
}

std::vector<MeshFilter*> MeshCombiner::GetMeshFiltersToCombine() {
    std::vector<MeshFilter*> filters;
    Owner().GetComponentsInChildren(filters, combineInactiveChildren);
    MeshFilter* own = Owner().GetComponent<MeshFilter>();
    // Callers treat index 0 as the target and would overwrite another object's mesh if it were not
    // the own filter. An empty result makes them stop before changing anything.
    if (!own || filters.empty() || filters.front() != own) return {};

    // Drops dead handles and the own filter from the skip list for good. Skipping the own filter
    // would move a piece into index 0.
    std::erase_if(meshFiltersToSkip, [own](const Engine::Ref<MeshFilter>& r) {
        const MeshFilter* f = r.Get();
        return !f || f == own;
    });
    for (const auto& skip : meshFiltersToSkip) std::erase(filters, skip.Get());

    if (onlyAffectStaticChildren) {
        // Starts at 1, so the target stays whether or not its object is static.
        size_t i = 1;
        while (i < filters.size()) {
            if (filters[i]->Owner().IsStatic()) {
                ++i;
            } else {
                // The last filter fills the gap, and i stays put because that filter has not been
                // checked yet. The order of the pieces is therefore not kept.
                filters[i] = filters.back();
                filters.pop_back();
            }
        }
    }
    return filters;
}

void MeshCombiner::CombineMeshesWithSingleMaterial(bool showCreatedMeshInfo) {
    const std::vector<MeshFilter*> filters = GetMeshFiltersToCombine();
    MeshRenderer* target = OwnRenderer();
    if (filters.empty() || !target) return;

    std::vector<CombineInstance> instances;
    std::int64_t vertices = 0;
    // Starting at 1 leaves the target's previous mesh out, so combining again does not add the
    // earlier result to itself.
    for (size_t i = 1; i < filters.size(); ++i) {
        const auto& mesh = filters[i]->SharedMesh;
        instances.push_back({mesh, 0, filters[i]->Node().LocalToWorld()});
        if (mesh) vertices += mesh->VertexCount();
    }

    // The material of the first merged piece: a skipped or unmerged renderer must not lend its own.
    std::vector<Engine::AssetRef<Engine::Material>> materials;
    for (size_t i = 1; i < filters.size() && materials.empty(); ++i)
        if (const MeshRenderer* r = filters[i]->Owner().GetComponent<MeshRenderer>())
            if (r->SharedMaterial()) materials.push_back(r->SharedMaterial());
    target->SetSharedMaterials(std::move(materials));

    auto combined = std::make_shared<Mesh>();
    combined->SetAssetName(Owner().Name());
    // Indices of 16 bits cannot address more vertices than the limit, so the wider format is
    // chosen before the merge.
    if (vertices > Mesh16BitBufferVertexLimit) combined->SetIndexFormat(Engine::IndexFormat::UInt32);
    combined->CombineMeshes(instances, true, true);
    filters.front()->SharedMesh = std::move(combined);

    // Comes last, after the pieces' meshes, matrices and materials have been read.
    DeactivateCombinedSceneObjects(filters);
    if (showCreatedMeshInfo)
        Engine::Log::Info(CreatedMeshInfo(Owner().Name(), static_cast<int>(instances.size()), -1, vertices));
}

void MeshCombiner::CombineMeshesWithMutliMaterial(bool showCreatedMeshInfo) {
    const std::vector<MeshFilter*> filters = GetMeshFiltersToCombine();
    MeshRenderer* target = OwnRenderer();
    if (filters.empty() || !target) return;

    std::vector<const MeshRenderer*> renderers;
    std::vector<Engine::AssetRef<Engine::Material>> materials;
    for (size_t i = 1; i < filters.size(); ++i) {
        const MeshRenderer* r = filters[i]->Owner().GetComponent<MeshRenderer>();
        // Stored even when null, so that renderers[i - 1] keeps matching filters[i].
        renderers.push_back(r);
        if (!r) continue;
        for (const auto& m : r->SharedMaterials())
            if (m && std::find(materials.begin(), materials.end(), m) == materials.end()) materials.push_back(m);
    }

    // Works in two stages: one merged part per distinct material, then the parts joined as
    // submeshes. If piece A uses wood and metal and piece B wood, the wood part takes submesh 0 of
    // both and the metal part submesh 1 of A.
    std::vector<CombineInstance> finalInstances;
    std::int64_t vertices = 0;
    for (const auto& material : materials) {
        std::vector<CombineInstance> instances;
        std::int64_t materialVertices = 0;
        for (size_t i = 1; i < filters.size(); ++i) {
            const MeshRenderer* r = renderers[i - 1];
            const auto& mesh = filters[i]->SharedMesh;
            if (!r || !mesh) continue;
            const auto& slots = r->SharedMaterials();
            // Pairs submeshes with material slots and ignores the surplus on either side: 3
            // submeshes with 2 slots contribute the first 2.
            const int n = std::min(mesh->SubMeshCount(), static_cast<int>(slots.size()));
            for (int j = 0; j < n; ++j) {
                if (slots[static_cast<size_t>(j)] != material) continue;
                instances.push_back({mesh, j, filters[i]->Node().LocalToWorld()});
                // Counts the whole mesh for every matching submesh, so a mesh of 100 vertices
                // split over two materials adds 200 to the total.
                materialVertices += mesh->VertexCount();
            }
        }
        auto part = std::make_shared<Mesh>();
        if (materialVertices > Mesh16BitBufferVertexLimit) part->SetIndexFormat(Engine::IndexFormat::UInt32);
        part->CombineMeshes(instances, true, true);
        // The piece matrices were already applied within the part, hence the identity here. Parts
        // are added in the order of materials, so that submesh k meets material k.
        finalInstances.push_back({std::move(part), 0, Engine::Matrix4x4::Identity()});
        vertices += materialVertices;
    }
    // Read before the move below, which gives the vector's contents away.
    const int subMeshes = static_cast<int>(materials.size());
    target->SetSharedMaterials(std::move(materials));

    auto combined = std::make_shared<Mesh>();
    combined->SetAssetName(Owner().Name());
    if (vertices > Mesh16BitBufferVertexLimit) combined->SetIndexFormat(Engine::IndexFormat::UInt32);
    combined->CombineMeshes(finalInstances, false, false);
    filters.front()->SharedMesh = std::move(combined);

    DeactivateCombinedSceneObjects(filters);
    if (showCreatedMeshInfo)
        Engine::Log::Info(CreatedMeshInfo(Owner().Name(), static_cast<int>(filters.size()) - 1, subMeshes, vertices));
}

// Handles every piece but leaves index 0, the combined object, untouched. Destruction is tested
// first and skips the rest, while the two deactivation flags can both apply to one object.
void MeshCombiner::DeactivateCombinedSceneObjects(const std::vector<MeshFilter*>& meshFilters) {
    // Objects are collected first: destroying one may take filters below it along.
    std::vector<Engine::Ref<Engine::SceneObject>> objects;
    for (size_t i = 1; i < meshFilters.size(); ++i) objects.emplace_back(&meshFilters[i]->Owner());
    for (const auto& ref : objects) {
        Engine::SceneObject* object = ref.Get();
        // Null when an earlier pass destroyed a parent of this object.
        if (!object) continue;
        if (destroyCombinedChildren) {
            if (Engine::Application::IsPlaying())
                Engine::Destroy(*object);
            else
                Engine::World::Current().DestroyImmediate(*object);
            continue;
        }
        if (deactivateCombinedChildren) object->SetActive(false);
        if (deactivateCombinedChildrenMeshRenderers)
            if (MeshRenderer* r = object->GetComponent<MeshRenderer>()) r->SetEnabled(false);
    }
}

// A negative subMeshes leaves out the submesh clause, which is how the single-material variant
// reports. The text turns from green to red once the vertex count exceeds the 16-bit limit; a
// count equal to the limit is still green.
std::string MeshCombiner::CreatedMeshInfo(const std::string& meshName, int meshes, int subMeshes,
                                          std::int64_t vertices) {
    const bool over = vertices > Mesh16BitBufferVertexLimit;
    std::string s = over ? "<color=#ff3300><b>Mesh " : "<color=#00cc00><b>Mesh ";
    s += '"';
    s += meshName;
    s += '"';
    s += " was created from ";
    s += std::to_string(meshes);
    s += " children meshes and has ";
    if (subMeshes >= 0) {
        s += std::to_string(subMeshes);
        s += " submeshes, and ";
    }
    s += std::to_string(vertices);
    s += over ? " vertices. Some old devices, like Android with Mali-400 GPU, do not support over 65535 "
                "vertices.</b></color>"
              : " vertices.</b></color>";
    return s;
}

}  // namespace KorVane::Helpers
