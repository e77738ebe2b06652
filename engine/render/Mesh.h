#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Mesh;

enum class IndexFormat : uint8_t { UInt16, UInt32 };

// A range of the index list drawn with one material, and the vertices it uses.
struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

// One mesh piece for Mesh::CombineMeshes.
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    int subMeshIndex = 0;
    Matrix4x4 transform;
};

// Triangle mesh with positions, normals, vertex colours and uvs, split into submeshes.
// 16-bit indices limit a mesh to 65535 vertices; SetIndexFormat(UInt32) lifts it.
class Mesh : public Asset {
public:
    Mesh();

    uint64_t Id() const { return id_; }
    // Grows on every change; the GPU copy is refreshed when it differs.
    uint64_t Version() const { return version_; }

    void Clear();
    IndexFormat GetIndexFormat() const { return indexFormat_; }
    void SetIndexFormat(IndexFormat format);

    // Missing normals, colours or uvs read as up, white and zero.
    void SetVertices(std::vector<Vector3> positions);
    void SetNormals(std::vector<Vector3> normals);
    void SetColors(std::vector<Color32> colors);
    void SetUVs(std::vector<Vector2> uvs);
    void SetSubMeshCount(int count);
    // Triangle list of one submesh; false (with a logged error) when an index is out of range
    // or the 16-bit format cannot hold the vertices.
    bool SetTriangles(std::span<const uint32_t> triangles, int subMesh);

    const std::vector<Vector3>& Positions() const { return positions_; }
    const std::vector<Vector3>& Normals() const { return normals_; }
    const std::vector<Color32>& Colors() const { return colors_; }
    const std::vector<Vector2>& UVs() const { return uvs_; }
    // All submeshes' indices, one after the other.
    const std::vector<uint32_t>& Indices() const { return indices_; }
    std::vector<uint32_t> GetTriangles(int subMesh) const;
    int VertexCount() const { return static_cast<int>(positions_.size()); }
    int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    const SubMesh& GetSubMesh(int index) const { return subMeshes_.at(static_cast<size_t>(index)); }
    int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }

    const Bounds& GetBounds() const { return bounds_; }
    void RecalculateBounds();
    // One normal per vertex from the triangles that use it (flat when vertices are not shared).
    void RecalculateNormals();
    // Fills every vertex colour.
    void SetColor(Color32 color);

    // Appends the instances into this mesh (cleared first). mergeSubMeshes: one submesh;
    // else one submesh per instance, in order. useMatrices applies each transform.
    // Switches to 32-bit indices itself when the result needs them.
    void CombineMeshes(std::span<const CombineInstance> instances, bool mergeSubMeshes = true, bool useMatrices = true);

private:
    void Touch() { ++version_; }
    void RefreshSubMeshRanges();

    uint64_t id_;
    uint64_t version_ = 1;
    IndexFormat indexFormat_ = IndexFormat::UInt16;
    std::vector<Vector3> positions_, normals_;
    std::vector<Color32> colors_;
    std::vector<Vector2> uvs_;
    std::vector<uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    Bounds bounds_;
};

}  // namespace Engine
