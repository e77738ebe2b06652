/*
 * Stores vertex data as parallel arrays plus one index list that the submeshes divide into
 * back-to-back ranges. Vertices go in first, since SetTriangles checks indices against them, and a
 * submesh must exist before its triangles are set. SetSubMeshCount, SetTriangles and CombineMeshes
 * finish through RefreshSubMeshRanges, which restores the ranges and the vertex span of each
 * submesh. Changes then call Touch, so that a holder of an older Version can tell its copy is
 * stale. CombineMeshes replaces the whole content with pieces of other meshes.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

namespace {
std::atomic<uint64_t> nextMeshId{1};
// With this many vertices the highest index is 65534.
constexpr size_t MAX16_BIT_VERTICES = 65535;
}  // namespace

Mesh::Mesh() : id_(nextMeshId++) { subMeshes_.resize(1); }

// Leaves one empty submesh, as after construction, but keeps the index format.
void Mesh::Clear() {
    positions_.clear();
    normals_.clear();
    colors_.clear();
    uvs_.clear();
    indices_.clear();
    subMeshes_.assign(1, SubMesh{});
    bounds_ = {};
    Touch();
}

void Mesh::SetIndexFormat(IndexFormat format) {
    if (format == IndexFormat::UInt16 && positions_.size() > MAX16_BIT_VERTICES) {
        Log::Error("Mesh '" + AssetName() + "': " + std::to_string(positions_.size()) +
                   " vertices do not fit 16-bit indices");
        return;
    }
    indexFormat_ = format;
    Touch();
}

void Mesh::SetVertices(std::vector<Vector3> positions) {
    positions_ = std::move(positions);
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    Touch();
}

void Mesh::SetColors(std::vector<Color32> colors) {
    colors_ = std::move(colors);
    Touch();
}

void Mesh::SetUVs(std::vector<Vector2> uvs) {
    uvs_ = std::move(uvs);
    Touch();
}

void Mesh::SetSubMeshCount(int count) {
    count = std::max(count, 1);
    if (count < SubMeshCount()) {
        // Must run before the resize below, which discards the entry read here. Dropped submeshes
        // sit at the tail of the list, so cutting at the first one's start removes just their
        // indices.
        indices_.resize(subMeshes_[static_cast<size_t>(count)].indexStart);
    }
    subMeshes_.resize(static_cast<size_t>(count));
    RefreshSubMeshRanges();
    Touch();
}

bool Mesh::SetTriangles(std::span<const uint32_t> triangles, int subMesh) {
    if (subMesh < 0 || subMesh >= SubMeshCount()) {
        Log::Error("Mesh '" + AssetName() + "': no submesh " + std::to_string(subMesh));
        return false;
    }
    // SetVertices accepts any number of vertices, so the limit is enforced here.
    if (indexFormat_ == IndexFormat::UInt16 && positions_.size() > MAX16_BIT_VERTICES) {
        Log::Error("Mesh '" + AssetName() + "': " + std::to_string(positions_.size()) +
                   " vertices need 32-bit indices");
        return false;
    }
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh '" + AssetName() + "': the index count is not a multiple of 3");
        return false;
    }
    // All indices are checked before the list is touched, so a failure leaves the mesh as it was.
    for (uint32_t i : triangles)
        if (i >= positions_.size()) {
            Log::Error("Mesh '" + AssetName() + "': index " + std::to_string(i) + " is out of range");
            return false;
        }
    auto& sm = subMeshes_[static_cast<size_t>(subMesh)];
    const auto start = indices_.begin() + sm.indexStart;
    indices_.erase(start, start + sm.indexCount);
    indices_.insert(indices_.begin() + sm.indexStart, triangles.begin(), triangles.end());
    // If submesh 0 shrinks from 6 indices to 3, delta is -3 and submesh 1 moves from start 6 to 3;
    // the difference has to be signed for that.
    const auto delta = static_cast<int64_t>(triangles.size()) - static_cast<int64_t>(sm.indexCount);
    sm.indexCount = static_cast<uint32_t>(triangles.size());
    for (size_t k = static_cast<size_t>(subMesh) + 1; k < subMeshes_.size(); ++k)
        subMeshes_[k].indexStart = static_cast<uint32_t>(subMeshes_[k].indexStart + delta);
    RefreshSubMeshRanges();
    Touch();
    return true;
}

void Mesh::RefreshSubMeshRanges() {
    uint32_t start = 0;
    for (auto& sm : subMeshes_) {
        sm.indexStart = start;
        // Clamped so that no range runs past the end of the list.
        sm.indexCount = std::min<uint32_t>(sm.indexCount, static_cast<uint32_t>(indices_.size()) - start);
        start += sm.indexCount;
        // Indices 4, 7, 5 give firstVertex 4 and vertexCount 7 - 4 + 1 = 4; vertices in between
        // count even when unused.
        uint32_t lo = std::numeric_limits<uint32_t>::max(), hi = 0;
        for (uint32_t i = sm.indexStart; i < sm.indexStart + sm.indexCount; ++i) {
            lo = std::min(lo, indices_[i]);
            hi = std::max(hi, indices_[i]);
        }
        sm.firstVertex = sm.indexCount ? lo : 0;
        sm.vertexCount = sm.indexCount ? hi - lo + 1 : 0;
    }
}

std::vector<uint32_t> Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= SubMeshCount()) return {};
    const auto& sm = subMeshes_[static_cast<size_t>(subMesh)];
    return {indices_.begin() + sm.indexStart, indices_.begin() + sm.indexStart + sm.indexCount};
}

void Mesh::RecalculateBounds() {
    if (positions_.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = positions_[0], hi = positions_[0];
    for (const auto& p : positions_) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(positions_.size());
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const Vector3 a = positions_[indices_[i]], b = positions_[indices_[i + 1]], c = positions_[indices_[i + 2]];
        // Clockwise front faces in a left-handed frame.
        const Vector3 face = Vector3::Cross(b - a, c - a);
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // larger triangles weigh more in a shared vertex's normal.
        for (int k = 0; k < 3; ++k) n[indices_[i + static_cast<size_t>(k)]] += face;
    }
    // Unused vertices and sums that cancel out have no direction to normalise, so they point up.
    for (auto& v : n) v = v.SqrMagnitude() > 0 ? v.Normalized() : Vector3::Up();
    normals_ = std::move(n);
    Touch();
}

void Mesh::SetColor(Color32 color) {
    colors_.assign(positions_.size(), color);
    Touch();
}

void Mesh::CombineMeshes(std::span<const CombineInstance> instances, bool mergeSubMeshes, bool useMatrices) {
    // Results are gathered in locals and the mesh is cleared only afterwards, so an instance may
    // refer to this mesh itself.
    std::vector<Vector3> positions, normals;
    std::vector<Color32> colors;
    std::vector<Vector2> uvs;
    std::vector<std::vector<uint32_t>> groups;
    for (const auto& inst : instances) {
        // Skipped instances get no submesh, so without merging the later ones take lower numbers.
        if (!inst.mesh || inst.subMeshIndex < 0 || inst.subMeshIndex >= inst.mesh->SubMeshCount()) continue;
        const Mesh& m = *inst.mesh;
        const SubMesh& sm = m.GetSubMesh(inst.subMeshIndex);
        const auto base = static_cast<uint32_t>(positions.size());
        // Only the vertices the submesh uses are copied.
        const uint32_t first = sm.firstVertex, count = sm.vertexCount;
        // The inverse transpose keeps normals perpendicular to their surfaces under non-uniform
        // scale.
        const Matrix4x4 normalMatrix = inst.transform.Inverse().Transposed();
        for (uint32_t v = first; v < first + count; ++v) {
            const Vector3 p = m.positions_[v];
            const Vector3 nrm = v < m.normals_.size() ? m.normals_[v] : Vector3::Up();
            positions.push_back(useMatrices ? inst.transform.MultiplyPoint3x4(p) : p);
            normals.push_back(useMatrices ? normalMatrix.MultiplyVector(nrm).Normalized() : nrm);
            colors.push_back(v < m.colors_.size() ? m.colors_[v] : Color32{255, 255, 255, 255});
            uvs.push_back(v < m.uvs_.size() ? m.uvs_[v] : Vector2{});
        }
        if (groups.empty() || !mergeSubMeshes) groups.emplace_back();
        auto& out = groups.back();
        // Indices are rebased to the copied vertices: with first 10 and base 8, index 12 becomes
        // 12 - 10 + 8 = 10.
        for (uint32_t i = sm.indexStart; i < sm.indexStart + sm.indexCount; ++i)
            out.push_back(m.indices_[i] - first + base);
    }
    Clear();
    // Clear keeps the format, so it is only ever widened here.
    if (positions.size() > MAX16_BIT_VERTICES) indexFormat_ = IndexFormat::UInt32;
    positions_ = std::move(positions);
    normals_ = std::move(normals);
    colors_ = std::move(colors);
    uvs_ = std::move(uvs);
    subMeshes_.assign(std::max<size_t>(groups.size(), 1), SubMesh{});
    for (size_t g = 0; g < groups.size(); ++g) {
        // Only the counts are set; RefreshSubMeshRanges derives starts and vertex spans once
        // indices_ is full.
        subMeshes_[g].indexCount = static_cast<uint32_t>(groups[g].size());
        indices_.insert(indices_.end(), groups[g].begin(), groups[g].end());
    }
    RefreshSubMeshRanges();
    RecalculateBounds();
    Touch();
}

}  // namespace Engine
