/*
 * Checks mesh volume and the job that writes several meshes into shared output arrays, both with a
 * small cube built by hand. The cube has 8 vertices and 36 indices, and the sizes and offsets in
 * the job test follow from those counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/Mesh.h"
#include "framework/Helpers/Extensions/MeshExtensions.h"

using Engine::Vector3;

namespace {
// A unit cube from 0 to 1 with its faces wound one way; `flip` reverses every face.
Engine::Mesh UnitCube(bool flip) {
    Engine::Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}});
    std::vector<uint32_t> tris{0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                               3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    // Swapping two corners of a triangle reverses its winding and so the sign of its volume.
    // GetVolume must still give a positive 1.
    if (flip)
        for (size_t i = 0; i < tris.size(); i += 3) std::swap(tris[i + 1], tris[i + 2]);
    mesh.SetTriangles(tris, 0);
    return mesh;
}
}  // namespace

TEST(MeshExtensions, ClosedUnitCubeHasVolumeOneWhateverTheWinding) {
    EXPECT_NEAR(MeshExtensions::GetVolume(UnitCube(false)), 1.0f, 1e-6);
    EXPECT_NEAR(MeshExtensions::GetVolume(UnitCube(true)), 1.0f, 1e-6);
    EXPECT_FLOAT_EQ(MeshExtensions::SignedVolumeOfTriangle({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 1.0f / 6.0f);
}

TEST(MeshExtensions, JobWritesEachMeshFromItsFirstVertex) {
    const Engine::Mesh cube = UnitCube(false);
    MeshExtensions::ProcessMeshDataJob job;
    job.CreateInputArrays(2);
    job.Meshes = {&cube, &cube};
    // The second cube starts behind the first one's 8 vertices and 36 indices, so the outputs hold
    // 16 and 72 entries.
    job.VertexStart = {0, 8};
    job.IndexStart = {0, 36};
    job.Transforms[1] = Engine::Matrix4x4::Translate({10, 0, 0});
    job.OutputVertices.resize(16);
    job.OutputNormals.resize(16);
    job.OutputUVs.resize(16);
    job.OutputIndices.resize(72);
    for (int i = 0; i < 2; ++i) job.Execute(i);
    // Vertex 6 of the cube is (1, 1, 1), moved by 10 on x.
    EXPECT_EQ(job.OutputVertices[8 + 6], Vector3(11, 1, 1));
    // The cube's first index is 0; in the shared array it must be raised by the 8 vertices in
    // front.
    EXPECT_EQ(job.OutputIndices[36], 8u);
    EXPECT_EQ(job.MeshBounds[1].Min(), Vector3(10, 0, 0));
    EXPECT_EQ(job.MeshBounds[1].Max(), Vector3(11, 1, 1));
}
