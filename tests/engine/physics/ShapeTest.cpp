/*
 * Checks that collider shapes follow their settings: capsule size and axis, triangle and convex
 * meshes, node scale and raw triangle lists. Shapes are probed mainly with rays aimed where a
 * correct shape is hit and a wrong one is missed, or the reverse. Two helpers supply the meshes, a
 * flat square and the corners of a cube.
 */
#include <memory>
#include <vector>

#include "PhysicsScene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"

using namespace PhysicsTest;

namespace {
class ShapeTest : public PhysicsScene {};

std::shared_ptr<PhysicsMesh> Quad(float half) {
    auto mesh = std::make_shared<PhysicsMesh>();
    mesh->vertices = {{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}};
    // Two triangles sharing the diagonal from corner 0 to corner 2, wound so that their normals
    // point up. The ground test relies on this when it expects a normal of +1 in y.
    mesh->indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

std::shared_ptr<PhysicsMesh> Cube(float half) {
    auto mesh = std::make_shared<PhysicsMesh>();
    // The three low bits of i pick the sign on x, y and z, giving the eight corners: i = 5 is
    // (half, -half, half).
    for (int i = 0; i < 8; ++i)
        mesh->vertices.push_back({i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
    mesh->indices = {0, 1, 2};  // a hull needs only the points
    return mesh;
}
}  // namespace

TEST_F(ShapeTest, CapsuleEditsAtRunTimeChangeItsBoundsAndCollisions) {
    SceneObject& o = World::Current().CreateObject("npc");
    auto* capsule = o.AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);
    capsule->SetCentre({0, 0.9f, 0});
    Bounds b = capsule->WorldBounds();
    // Height includes the round caps: 0.9 ± 1.8 / 2 runs from 0 to 1.8.
    EXPECT_NEAR(b.Min().y, 0, 1e-3f);
    EXPECT_NEAR(b.Max().y, 1.8f, 1e-3f);
    EXPECT_NEAR(b.extents.z, 0.35f, 1e-3f);
    RaycastHit hit;
    EXPECT_TRUE(Physics().Raycast({0, 1.5f, -5}, Vector3::Forward(), hit));

    // Lying down: along the forward axis, 0.2 above the ground.
    capsule->SetAxis(CapsuleAxis::Z);
    capsule->SetCentre({0, 0.2f, 0});
    b = capsule->WorldBounds();
    EXPECT_NEAR(b.extents.z, 0.9f, 1e-3f);
    // Lying down, the top is the centre plus the radius: 0.2 + 0.35 = 0.55. The ray at 1.5 that
    // hit the standing capsule now passes above it.
    EXPECT_NEAR(b.Max().y, 0.55f, 1e-3f);
    EXPECT_FALSE(Physics().Raycast({0, 1.5f, -5}, Vector3::Forward(), hit));
    ASSERT_TRUE(Physics().Raycast({0, 0.2f, -5}, Vector3::Forward(), hit));
    EXPECT_NEAR(hit.point.z, -0.9f, 1e-3f);
}

TEST_F(ShapeTest, TriangleMeshGroundCarriesAConvexHullBodyToRest) {
    SceneObject& ground = World::Current().CreateObject("ground");
    ground.AddComponent<MeshCollider>()->SetMesh(Quad(10));
    SceneObject& rock = World::Current().CreateObject("rock");
    rock.Node().SetPosition({0, 2, 0});
    auto* hull = rock.AddComponent<MeshCollider>();
    hull->SetConvex(true);
    hull->SetMesh(Cube(0.5f));
    rock.AddComponent<RigidBody>();

    RaycastHit hit;
    // Aimed at (3, 3), clear of the rock, which reaches 0.5 from the y axis, but inside the
    // 10-unit half-width of the ground.
    ASSERT_TRUE(Physics().Raycast({3, 5, 3}, Vector3::Down(), hit));
    EXPECT_EQ(&hit.collider->Owner(), &ground);
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    Run(3);
    EXPECT_NEAR(rock.Node().Position().y, 0.5f, 0.08f);
}

TEST_F(ShapeTest, ScaledNodesScaleTheirShapes) {
    SceneObject& ball = Ball("ball", {0, 0, 0}, 0.5f, false);
    ball.Node().SetLocalScale({1, 3, 2});
    World::Current().Step(0.02f);  // picks up the new scale
    RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast({0, 0, -10}, Vector3::Forward(), hit));
    // A sphere cannot stretch, so the largest scale wins: 0.5 * 3 = 1.5, and 10 - 1.5 = 8.5. Using
    // the scale of 2 along the ray would give 9.
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f) << "radius times the largest axis";
    auto* sphere = ball.GetComponent<SphereCollider>();
    EXPECT_NEAR(sphere->WorldRadius(), 1.5f, 1e-4f);
}

// The form a render mesh gives: its positions and its whole index list.
TEST_F(ShapeTest, TriangleListCopiedIntoAColliderDropsTrianglesOutOfRange) {
    const std::vector<Vector3> positions = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    struct Case {
        std::vector<uint32_t> indices;
        int kept;
        bool hitsFarCorner;
    };
    // With four positions, index 9 is out of range and costs its triangle; in the last row the two
    // left-over indices do not make a triangle. Both leave one of two.
    const Case cases[] = {
        {{0, 1, 2, 0, 2, 3}, 2, true},
        {{0, 1, 2, 0, 2, 9}, 1, false},
        {{0, 1, 2, 0, 2}, 1, false},
    };
    for (const Case& c : cases) {
        SceneObject& ground = World::Current().CreateObject("ground");
        auto* collider = ground.AddComponent<MeshCollider>();
        EXPECT_EQ(collider->SetTriangles(positions, c.indices), c.kept);
        RaycastHit hit;
        EXPECT_TRUE(Physics().Raycast({-3, 5, 3}, Vector3::Down(), hit));  // in triangle 0, 1, 2
        // This point is across the diagonal, in triangle 0, 2, 3, so it is hit only when the
        // second triangle was kept.
        EXPECT_EQ(Physics().Raycast({3, 5, -3}, Vector3::Down(), hit), c.hitsFarCorner) << c.kept;
        // Removed at once, or the next case's rays could hit this ground instead of their own.
        World::Current().DestroyImmediate(ground);
    }
}
