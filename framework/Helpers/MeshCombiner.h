#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {
class MeshFilter;
class MeshRenderer;
}  // namespace Engine

namespace KorVane::Helpers {

// Scenery preparation: merges the meshes below its object into its own mesh filter (one
// submesh, or one per material), then deactivates, hides or destroys the merged pieces. The
// node's pose, parent and sibling place are the same afterwards.
class MeshCombiner : public Engine::Component {
    BRAKMOR_REFLECTED(MeshCombiner, Engine::Component)

public:
    static constexpr std::int64_t Mesh16BitBufferVertexLimit = 65535;

    // Pieces to leave out; entries that are none or the own filter are dropped when combining.
    std::vector<Engine::Ref<Engine::MeshFilter>> meshFiltersToSkip;

    bool CreateMultiMaterialMesh() const { return createMultiMaterialMesh; }
    void SetCreateMultiMaterialMesh(bool v) { createMultiMaterialMesh = v; }
    bool OnlyAffectStaticChildren() const { return onlyAffectStaticChildren; }
    void SetOnlyAffectStaticChildren(bool v) { onlyAffectStaticChildren = v; }
    bool CombineInactiveChildren() const { return combineInactiveChildren; }
    void SetCombineInactiveChildren(bool v) { combineInactiveChildren = v; }
    // Deactivation and destruction exclude each other: setting one clears the other.
    bool DeactivateCombinedChildren() const { return deactivateCombinedChildren; }
    void SetDeactivateCombinedChildren(bool v);
    bool DeactivateCombinedChildrenMeshRenderers() const { return deactivateCombinedChildrenMeshRenderers; }
    void SetDeactivateCombinedChildrenMeshRenderers(bool v);
    bool DestroyCombinedChildren() const { return destroyCombinedChildren; }
    void SetDestroyCombinedChildren(bool v);
    // Kept for content; no effect at run time.
    bool GenerateUVMap() const { return generateUVMap; }
    void SetGenerateUVMap(bool v) { generateUVMap = v; }
    const std::string& FolderPath() const { return folderPath; }
    void SetFolderPath(std::string v) { folderPath = std::move(v); }

    // False (logged) when the object lacks its own mesh filter or mesh renderer.
    bool CombineMeshes(bool showCreatedMeshInfo);
    // The own filter first, then the pieces to merge.
    std::vector<Engine::MeshFilter*> GetMeshFiltersToCombine();
    void CombineMeshesWithSingleMaterial(bool showCreatedMeshInfo);
    void CombineMeshesWithMutliMaterial(bool showCreatedMeshInfo);
    void DeactivateCombinedSceneObjects(const std::vector<Engine::MeshFilter*>& meshFilters);
    void GenerateUV() {}

    // The line logged after a merge; subMeshes < 0 for the single-material form.
    static std::string CreatedMeshInfo(const std::string& meshName, int meshes, int subMeshes, std::int64_t vertices);

private:
    void CheckDeactivateCombinedChildren();
    void CheckDestroyCombinedChildren();
    Engine::MeshRenderer* OwnRenderer() const;

    bool createMultiMaterialMesh = false;
    bool onlyAffectStaticChildren = false;
    bool combineInactiveChildren = false;
    bool deactivateCombinedChildren = false;
    bool deactivateCombinedChildrenMeshRenderers = false;
    bool generateUVMap = false;
    bool destroyCombinedChildren = false;
    std::string folderPath = "templates/CombinedMeshes/";
};

}  // namespace KorVane::Helpers
