/*
 * Checks mesh geometry without a window or a world: the shapes the builder makes, the joining of
 * meshes, and the index rules a mesh enforces. Faces are judged by the cross product of two
 * triangle edges, whose direction gives the side the triangle faces and whose length is twice its
 * area. Refused input is checked through captured log errors as well as through the result.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

using namespace Engine;

namespace {
// Every triangle of a closed convex mesh has its clockwise normal pointing away from the centre.
void ExpectOutwardFaces(const Mesh& m, const char* name) {
    const auto& p = m.Positions();
    const auto& idx = m.Indices();
    ASSERT_FALSE(idx.empty()) << name;
    // In a convex shape the centre lies inside, so a line from it to the middle of any face points
    // outward. A concave shape would break this test, which is why the L outline below is checked
    // in another way.
    const Vector3 centre = m.GetBounds().center;
    for (size_t i = 0; i < idx.size(); i += 3) {
        const Vector3 a = p[idx[i]], b = p[idx[i + 1]], c = p[idx[i + 2]];
        const Vector3 n = Vector3::Cross(b - a, c - a);
        // A triangle with next to no area has no reliable direction to compare.
        if (n.SqrMagnitude() < 1e-12f) continue;
        EXPECT_GT(Vector3::Dot(n, (a + b + c) / 3 - centre), 0) << name << " triangle " << i / 3;
        // The stored normal agrees with the winding: flat shading.
        EXPECT_GT(Vector3::Dot(n.Normalized(), m.Normals()[idx[i]]), 0.99f) << name << " triangle " << i / 3;
    }
}
}  // namespace

TEST(MeshBuilderTest, PrimitivesAreClosedFlatShadedAndFaceOutward) {
    const std::pair<const char*, std::function<std::shared_ptr<Mesh>()>> shapes[] = {
        {"box", [] { return MeshBuilder::Box({2, 1, 3}); }},
        {"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2, 10); }},
        {"cone", [] { return MeshBuilder::Cone(1, 2, 8); }},
        {"sphere", [] { return MeshBuilder::Sphere(1, 12, 8); }},
        {"capsule", [] { return MeshBuilder::Capsule(0.5f, 3, 10, 3); }},
    };
    for (const auto& [name, make] : shapes) ExpectOutwardFaces(*make(), name);
    const auto box = MeshBuilder::Box({2, 1, 3});
    // Six faces with four corners each: corners are not shared between faces, because each face
    // needs its own flat normal.
    EXPECT_EQ(box->VertexCount(), 24);
    EXPECT_EQ(box->TriangleCount(), 12);
    EXPECT_EQ(box->GetBounds().Size(), Vector3(2, 1, 3));
    const auto plane = MeshBuilder::Plane(4, 2);
    EXPECT_EQ(plane->Normals()[0], Vector3::Up());
}

TEST(MeshBuilderTest, ExtrudedOutlineOfEitherWindingIncludingConcaveFacesOutward) {
    // An L shape: concave, so the cap needs real triangulation.
    std::vector<Vector2> l = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
    // The second pass runs on the reversed outline and must give the same counts, facing and area.
    for (int pass = 0; pass < 2; ++pass) {
        const auto m = MeshBuilder::Extrude(l, 2);
        ASSERT_NE(m, nullptr);
        // 6 walls of 2 triangles, and 4 cap triangles top and bottom.
        EXPECT_EQ(m->TriangleCount(), 12 + 8);
        float capArea = 0;
        const auto& p = m->Positions();
        const auto& idx = m->Indices();
        for (size_t i = 0; i < idx.size(); i += 3) {
            const Vector3 n = Vector3::Cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]);
            // The extrusion is 2 high, so only top cap triangles have all three corners at y = 2;
            // wall triangles also touch the bottom.
            if (p[idx[i]].y == 2 && p[idx[i + 1]].y == 2 && p[idx[i + 2]].y == 2) {
                EXPECT_GT(n.y, 0);  // top cap faces up
                capArea += n.Magnitude() * 0.5f;
            }
        }
        EXPECT_NEAR(capArea, 6, 1e-4f);  // the L covers 4 + 2 square units
        std::reverse(l.begin(), l.end());
    }
    // Two points enclose no area, so there is no mesh to return.
    EXPECT_EQ(MeshBuilder::Extrude(std::vector<Vector2>{{0, 0}, {1, 0}}, 1), nullptr);
}

TEST(MeshTest, CombineKeepsOneSubmeshPerInstanceOrMergesAndAppliesMatrices) {
    const auto box = MeshBuilder::Box({1, 1, 1});
    const CombineInstance parts[] = {{box, 0, Matrix4x4::Translate({10, 0, 0})}, {box, 0, Matrix4x4::Identity()}};
    Mesh separate;
    separate.CombineMeshes(parts, false);
    ASSERT_EQ(separate.SubMeshCount(), 2);
    // One box has 36 indices and 24 vertices, so the second instance starts right after those.
    EXPECT_EQ(separate.GetSubMesh(1).indexStart, 36u);
    EXPECT_EQ(separate.GetSubMesh(1).firstVertex, 24u);
    EXPECT_EQ(separate.GetSubMesh(1).vertexCount, 24u);
    // The first box is moved to x = 10 and reaches half a unit further.
    EXPECT_NEAR(separate.GetBounds().Max().x, 10.5f, 1e-5f);
    Mesh merged;
    merged.CombineMeshes(parts, true);
    EXPECT_EQ(merged.SubMeshCount(), 1);
    EXPECT_EQ(merged.GetSubMesh(0).indexCount, 72u);
    EXPECT_EQ(merged.GetIndexFormat(), IndexFormat::UInt16);
}

TEST(MeshTest, MoreThan65535VerticesSwitchTo32BitIndices) {
    const auto sphere = MeshBuilder::Sphere(1, 64, 32);  // thousands of vertices
    std::vector<CombineInstance> many;
    int vertices = 0;
    // Adds whole spheres until the total passes 65535, so the count overshoots by less than one
    // sphere.
    while (vertices <= 65535) {
        many.push_back({sphere, 0, Matrix4x4::Identity()});
        vertices += sphere->VertexCount();
    }
    Mesh big;
    big.CombineMeshes(many);
    EXPECT_EQ(big.GetIndexFormat(), IndexFormat::UInt32);
    EXPECT_EQ(big.VertexCount(), vertices);
    EXPECT_EQ(big.Indices().back(), static_cast<uint32_t>(vertices - 1) - 0u);

    LogCapture log;
    // Narrowing is refused, not truncated: the wide format stays and an error is logged.
    big.SetIndexFormat(IndexFormat::UInt16);
    EXPECT_EQ(big.GetIndexFormat(), IndexFormat::UInt32);
    EXPECT_TRUE(log.Contains("do not fit 16-bit", LogLevel::Error));
}

TEST(MeshTest, BadTrianglesAreRefusedWithAnError) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    LogCapture log;
    // With three vertices the valid indices are 0 to 2.
    const uint32_t outOfRange[] = {0, 1, 3};
    const uint32_t partial[] = {0, 1};
    EXPECT_FALSE(m.SetTriangles(outOfRange, 0));
    EXPECT_FALSE(m.SetTriangles(partial, 0));
    EXPECT_FALSE(m.SetTriangles(partial, 4));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    const uint32_t ok[] = {0, 1, 2};
    m.SetSubMeshCount(2);
    // Submesh 1 is filled before submesh 0 on purpose: once submesh 0 gets its three indices, the
    // start of submesh 1 has to move from 0 to 3 with its triangles unchanged.
    EXPECT_TRUE(m.SetTriangles(ok, 1));
    EXPECT_TRUE(m.SetTriangles(ok, 0));
    EXPECT_EQ(m.GetSubMesh(1).indexStart, 3u);
    EXPECT_EQ(m.GetTriangles(1), std::vector<uint32_t>(ok, ok + 3));
}
