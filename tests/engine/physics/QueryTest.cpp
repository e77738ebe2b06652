/*
 * Checks ray, overlap and bounds queries against small scenes whose distances can be worked out by
 * hand. Most of these queries run straight after the objects are made, with no step in between, so
 * new colliders must be visible to them at once. The cases cover filtering by layer, trigger and
 * distance, and what is reported when the caller's buffer is too small.
 */
#include <array>

#include "PhysicsScene.h"

using namespace PhysicsTest;

namespace {
// Along +z from the origin: a trigger on layer 9 at 3, a wall on layer 8 at 5, a wall on
// layer 10 at 8 (each 1 thick).
class QueryTest : public PhysicsScene {
protected:
    void SetUp() override {
        // The base set-up resets the world, so it has to run before the boxes are made.
        PhysicsScene::SetUp();
        Box("trigger", {0, 0, 3}, {4, 4, 1}, 9).GetComponent<BoxCollider>()->SetTrigger(true);
        Box("wall8", {0, 0, 5}, {4, 4, 1}, 8);
        Box("wall10", {0, 0, 8}, {4, 4, 1}, 10);
    }
};
}  // namespace

TEST_F(QueryTest, RaycastPicksTheFirstHitAllowedByMaskTriggersAndDistance) {
    struct Case {
        uint32_t mask;
        QueryTriggers triggers;
        float maxDistance;
        const char* expected;  // null: no hit
        float distance;
    };
    // Expected distances are to the near faces, half a unit before the centres: 3 - 0.5 = 2.5, 5 -
    // 0.5 = 4.5 and 8 - 0.5 = 7.5. A limit of 4 stops short of the wall at 4.5, and layer 3 holds
    // nothing.
    const Case cases[] = {
        {AllLayers, QueryTriggers::Collide, 100, "trigger", 2.5f},
        {AllLayers, QueryTriggers::Ignore, 100, "wall8", 4.5f},
        {1u << 10, QueryTriggers::Collide, 100, "wall10", 7.5f},
        {(1u << 9) | (1u << 10), QueryTriggers::Ignore, 100, "wall10", 7.5f},
        {AllLayers, QueryTriggers::Ignore, 4, nullptr, 0},
        {1u << 3, QueryTriggers::Collide, 100, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " max " << c.maxDistance);
        RaycastHit hit;
        // The direction has length 2 on purpose: distances must come back in world units, not in
        // multiples of the direction.
        const bool found = Physics().Raycast({0, 0, 0}, {0, 0, 2}, hit, {c.mask, c.triggers, c.maxDistance});
        // An assertion rather than an expectation, because the lines below read hit.collider.
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->Owner().Name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    }
}

TEST_F(QueryTest, RaycastAllSortsNearestFirstAndReportsATruncatedBuffer) {
    std::array<RaycastHit, 8> hits;
    QueryResult r = Physics().RaycastAll({0, 0, 0}, Vector3::Forward(), hits);
    ASSERT_EQ(r.count, 3);
    EXPECT_FALSE(r.truncated);
    EXPECT_EQ(hits[0].collider->Owner().Name(), "trigger");
    EXPECT_EQ(hits[1].collider->Owner().Name(), "wall8");
    EXPECT_EQ(hits[2].collider->Owner().Name(), "wall10");

    // Three colliders lie on the ray but two fit. The nearest two must be kept, whatever order the
    // search meets them in.
    std::array<RaycastHit, 2> two;
    r = Physics().RaycastAll({0, 0, 0}, Vector3::Forward(), two);
    EXPECT_EQ(r.count, 2);
    EXPECT_TRUE(r.truncated);
    EXPECT_EQ(two[0].collider->Owner().Name(), "trigger");
    EXPECT_EQ(two[1].collider->Owner().Name(), "wall8");

    // The trigger is ignored and the far wall at 7.5 is past the limit of 6, which leaves one hit.
    // Filtered colliders do not count as truncation.
    r = Physics().RaycastAll({0, 0, 0}, Vector3::Forward(), hits, {AllLayers, QueryTriggers::Ignore, 6});
    EXPECT_EQ(r.count, 1);
    EXPECT_FALSE(r.truncated);
}

TEST_F(PhysicsScene, OverlapSphereFillsTheBufferOnceEachAndSaysWhenItTruncates) {
    // Centres run from x = -2 to 2, all within the query radius of 3.
    for (int i = 0; i < 5; ++i) Ball("near" + std::to_string(i), {static_cast<float>(i) - 2, 0, 0}, 0.3f, false, 2);
    Ball("far", {0, 0, 10}, 0.3f, false, 2);
    Ball("otherLayer", {0, 0.5f, 0}, 0.3f, false, 4);
    std::array<Collider*, 8> buffer{};

    QueryResult r = Physics().OverlapSphere({0, 0, 0}, 3, buffer, {.layerMask = 1u << 2});
    EXPECT_EQ(r.count, 5);
    EXPECT_FALSE(r.truncated);
    // Five match and three fit. Which three is left open, since an overlap has no nearest-first
    // order to check here.
    r = Physics().OverlapSphere({0, 0, 0}, 3, std::span(buffer).first(3), {.layerMask = 1u << 2});
    EXPECT_EQ(r.count, 3);
    EXPECT_TRUE(r.truncated);
    // Without a layer mask the ball on layer 4 counts too, giving 5 + 1 = 6; the far ball at z =
    // 10 is still out of reach.
    r = Physics().OverlapSphere({0, 0, 0}, 3, buffer);
    EXPECT_EQ(r.count, 6);

    // Two spheres of radius 0.3 touch when their centres are within 0.6. From the far ball at z =
    // 10, 10.5 is 0.5 away and hits, while 10.7 is 0.7 away and misses.
    EXPECT_TRUE(Physics().CheckSphere({0, 0, 10.5f}, 0.3f, {.layerMask = 1u << 2}));
    EXPECT_FALSE(Physics().CheckSphere({0, 0, 10.7f}, 0.3f, {.layerMask = 1u << 2}));
    EXPECT_FALSE(Physics().CheckSphere({0, 0, 10}, 1, {.layerMask = 1u << 4}));
    // The second argument holds half-extents. 5 ± 4.8 spans z 0.2 to 9.8 and cuts into both the
    // ball at the origin (up to 0.3) and the far one (from 9.7); 5 ± 4.5 spans 0.5 to 9.5 and fits
    // between them.
    EXPECT_TRUE(Physics().CheckBox({0, 0, 5}, {0.5f, 0.5f, 4.8f}, Quaternion::Identity(), {.layerMask = 1u << 2}));
    EXPECT_FALSE(Physics().CheckBox({0, 0, 5}, {0.5f, 0.5f, 4.5f}, Quaternion::Identity(), {.layerMask = 1u << 2}));
}

TEST_F(PhysicsScene, ABodyWithSeveralCollidersInRangeIsFoundOncePerColliderWithOneBody) {
    Physics().SetGravity(Vector3::Zero());
    SceneObject& root = World::Current().CreateObject("root");
    auto* body = root.AddComponent<RigidBody>();
    for (int i = 0; i < 3; ++i) {
        SceneObject& part = World::Current().CreateObject("part", &root.Node());
        part.Node().SetLocalPosition({static_cast<float>(i), 0, 0});
        part.AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    }
    std::array<Collider*, 8> buffer{};
    const QueryResult r = Physics().OverlapSphere({1, 0, 0}, 2, buffer);
    ASSERT_EQ(r.count, 3);
    // The body sits on the root while the colliders sit on its children, so the link has to be
    // found through the parent.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(buffer[static_cast<size_t>(i)]->AttachedRigidBody(), body);
    RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast({2, 5, 0}, Vector3::Down(), hit));
    EXPECT_EQ(hit.collider->Node().LocalPosition().x, 2) << "the ray names the child it hit";
    EXPECT_EQ(hit.Body(), body);
}

TEST_F(PhysicsScene, ColliderBoundsAndClosestPointFollowTheNode) {
    SceneObject& box = Box("box", {1, 2, 3}, {2, 2, 2});
    box.Node().SetLocalScale({2, 1, 1});
    const Bounds b = box.GetComponent<BoxCollider>()->WorldBounds();
    EXPECT_NEAR(b.center.x, 1, 1e-4f);
    // The local scale doubles the x edge from 2 to 4, so the half-extent is 2; y keeps its
    // half-extent of 1. No step has run since the scale changed.
    EXPECT_NEAR(b.extents.x, 2, 1e-3f);
    EXPECT_NEAR(b.extents.y, 1, 1e-3f);
    const Vector3 p = box.GetComponent<BoxCollider>()->ClosestPointOnBounds({10, 2, 3});
    // The box spans x from 1 - 2 = -1 to 1 + 2 = 3, so a point at x = 10 is clamped to 3.
    EXPECT_NEAR(p.x, 3, 1e-3f);
    // Moved static colliders are picked up at the next step.
    box.Node().SetPosition({1, 2, 20});
    World::Current().Step(0.02f);
    RaycastHit hit;
    EXPECT_TRUE(Physics().Raycast({1, 2, 10}, Vector3::Forward(), hit));
    // The near face is at 20 - 1 = 19, and the ray starts at z = 10.
    EXPECT_NEAR(hit.distance, 9, 1e-3f);
}
