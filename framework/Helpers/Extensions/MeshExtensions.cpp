/*
 * Measures the volume of a mesh from its triangles and packs several meshes into shared output
 * arrays. For packing, CreateInputArrays comes first, then the caller fills in offsets and
 * transforms, and then Execute runs once per mesh. Each call writes only from its own offsets
 * onwards, so calls stay independent as long as those ranges do not overlap.
 */
#include "framework/Helpers/Extensions/MeshExtensions.h"

#include <cmath>

#include "engine/render/Mesh.h"

using Engine::Vector3;

float MeshExtensions::SignedVolumeOfTriangle(Vector3 p1, Vector3 p2, Vector3 p3) {
    return Vector3::Dot(p1, Vector3::Cross(p2, p3)) / 6.0f;
}

float MeshExtensions::GetVolume(const Engine::Mesh& mesh) {
    const auto& positions = mesh.Positions();
    const auto& indices = mesh.Indices();
    float volume = 0;
    // Triangles facing away from the origin add volume and those facing it subtract, so the space
    // outside a closed mesh cancels out. An incomplete last triangle is skipped.
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        volume += SignedVolumeOfTriangle(positions.at(indices[i]), positions.at(indices[i + 1]),
                                         positions.at(indices[i + 2]));
    return std::fabs(volume);
}

// Resets offsets, transforms and bounds to defaults, so it must run before they are filled; Meshes
// is left alone and needs the same count.
void MeshExtensions::ProcessMeshDataJob::CreateInputArrays(int meshCount) {
    const auto n = static_cast<size_t>(meshCount);
    VertexStart.assign(n, 0);
    IndexStart.assign(n, 0);
    Transforms.assign(n, Engine::Matrix4x4::Identity());
    MeshBounds.assign(n, Engine::Bounds{});
}

void MeshExtensions::ProcessMeshDataJob::Execute(int index) {
    const auto i = static_cast<size_t>(index);
    const Engine::Mesh* mesh = Meshes.at(i);
    // A null entry is skipped, leaving its bounds and output range untouched.
    if (mesh == nullptr) return;
    const Engine::Matrix4x4& m = Transforms.at(i);
    const auto& positions = mesh->Positions();
    const auto& normals = mesh->Normals();
    const auto& uvs = mesh->UVs();
    const auto first = static_cast<size_t>(VertexStart.at(i));

    Vector3 min, max;
    for (size_t v = 0; v < positions.size(); ++v) {
        const Vector3 p = m.MultiplyPoint3x4(positions[v]);
        OutputVertices.at(first + v) = p;
        // An empty normal or UV output switches that channel off; a mesh lacking the data gets up
        // or the default UV.
        if (!OutputNormals.empty())
            OutputNormals.at(first + v) =
                m.MultiplyVector(v < normals.size() ? normals[v] : Vector3::Up()).Normalized();
        if (!OutputUVs.empty()) OutputUVs.at(first + v) = v < uvs.size() ? uvs[v] : Engine::Vector2{};
        // The first vertex seeds the box, so the starting values never widen it.
        min = v == 0 ? p : Vector3::Min(min, p);
        max = v == 0 ? p : Vector3::Max(max, p);
    }
    MeshBounds.at(i) = Engine::Bounds::FromMinMax(min, max);

    if (mesh->SubMeshCount() == 0) return;
    const std::vector<uint32_t> triangles = mesh->GetTriangles(0);
    const auto firstIndex = static_cast<size_t>(IndexStart.at(i));
    // Indices are shifted to the mesh's place in the output: with a vertex start of 100, index 3
    // becomes 103. Only submesh 0 is copied.
    for (size_t t = 0; t < triangles.size(); ++t)
        OutputIndices.at(firstIndex + t) = triangles[t] + static_cast<uint32_t>(first);
}
