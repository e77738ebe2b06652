/*
 * Checks path finding, carving obstacles and walking agents on a navigation mesh baked from box
 * colliders. A test places its scenery first and then bakes, since a bake takes in the colliders
 * present at that time. Queries go straight to the mesh, while agents need the world to be stepped
 * before they plan and move. Obstacles change the baked mesh afterwards, without another bake.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationMesh.h"
#include "engine/navigation/NavigationObstacle.h"
#include "engine/navigation/NavigationSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"

using namespace Engine;

namespace {
// A 40 m square floor (top at y 0) with whatever walls a test adds, baked on demand.
class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Box("floor", {0, -0.5f, 0}, {40, 1, 40});
    }
    void TearDown() override { World::Reset(); }

    // The returned object lets a test turn a box into a trigger or give it a body, which keeps it
    // out of a bake.
    SceneObject& Box(const std::string& name, Vector3 position, Vector3 size) {
        SceneObject& o = World::Current().CreateObject(name);
        o.Node().SetPosition(position);
        o.AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }
    // The volume is 10 high around y 2, so it spans -3 to 7 and takes in the floor and the 2 m
    // walls.
    void Bake() {
        SceneObject& o = World::Current().CreateObject("surface");
        auto* surface = o.AddComponent<NavigationSurface>();
        surface->SetCentre({0, 2, 0});
        surface->SetSize({40, 10, 40});
        ASSERT_TRUE(surface->Bake());
    }
    // Placed after the component is added: the agent joins the crowd where its node is
    // when first needed.
    NavigationAgent& Agent(const std::string& name, Vector3 position) {
        SceneObject& o = World::Current().CreateObject(name);
        auto* agent = o.AddComponent<NavigationAgent>();
        o.Node().SetPosition(position);
        return *agent;
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest step count, because the cast alone would drop a whole
        // step if the division came out just below an integer. Run(0.1f) makes 5 steps.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) World::Current().Step(0.02f);
    }
    NavigationPath path;
};

// Looks at x and z alone, and points on the edge count as outside.
bool InsideFootprint(Vector3 p, Vector3 centre, Vector3 size) {
    return std::fabs(p.x - centre.x) < size.x * 0.5f && std::fabs(p.z - centre.z) < size.z * 0.5f;
}
}  // namespace

TEST_F(NavigationTest, APathGoesAroundAWall) {
    Box("wall", {0, 1, 0}, {10, 2, 1});
    Bake();
    ASSERT_TRUE(NavigationMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavigationPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().z, -5, 0.3f);
    EXPECT_NEAR(path.corners.back().z, 5, 0.3f);
    // Straight through would be 10 m. Passing the wall's end at x 5 takes two legs of about 6.7 m
    // and 1 m along the end, about 14.5 in all.
    EXPECT_GT(path.Length(), 14);
    for (const Vector3& c : path.corners) EXPECT_FALSE(InsideFootprint(c, {0, 0, 0}, {10, 2, 1}));

    // Triggers and dynamic bodies are not scenery: a second bake ignores them.
    Box("zone", {0, 1, -10}, {20, 2, 1}).GetComponent<BoxCollider>()->SetTrigger(true);
    Box("crate", {0, 1, 10}, {20, 2, 1}).AddComponent<RigidBody>();
    Bake();
    // At x -8 the line misses the wall, which ends at -5, but crosses both new boxes, which reach
    // from -10 to 10. Two corners mean a straight line.
    ASSERT_TRUE(NavigationMesh::CalculatePath({-8, 0, -15}, {-8, 0, 15}, path));
    EXPECT_EQ(path.corners.size(), 2u) << "straight across both";
}

TEST_F(NavigationTest, ACarvedDoorBlocksThePathAndFreesItWhenCarvingStops) {
    // Each wall runs from 1 m off the centre to the edge of the floor at 20, so the 2 m gap in the
    // middle is the one way through.
    Box("wallLeft", {-10.5f, 1, 0}, {19, 2, 1});
    Box("wallRight", {10.5f, 1, 0}, {19, 2, 1});
    SceneObject& door = World::Current().CreateObject("door");
    door.Node().SetPosition({0, 1, 0});
    auto* obstacle = door.AddComponent<NavigationObstacle>();
    // Wider than the gap, so no strip stays open beside it once it carves.
    obstacle->SetSize({2.4f, 2, 1});
    Bake();
    ASSERT_TRUE(NavigationMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavigationPathStatus::Complete) << "an obstacle without carving leaves the mesh alone";

    obstacle->SetCarving(true);
    // An unreachable goal still returns true. The status tells that the path is partial, so
    // callers have to look at it. No step is run in between, so the change is already in force for
    // this query.
    ASSERT_TRUE(NavigationMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavigationPathStatus::Partial);
    EXPECT_LT(path.corners.back().z, 0) << "ends on the near side";

    obstacle->SetCarving(false);
    ASSERT_TRUE(NavigationMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavigationPathStatus::Complete);

    // Carving is switched on again first, so that the open path can come from nothing but the
    // inactive object.
    obstacle->SetCarving(true);
    door.SetActive(false);
    ASSERT_TRUE(NavigationMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavigationPathStatus::Complete) << "a disabled obstacle carves nothing";
}

TEST_F(NavigationTest, NearestPointQueriesFindTheMeshOnlyWithinTheirDistance) {
    Bake();
    NavigationHit hit;
    // The point hangs 1 m above the floor, which is the distance expected below.
    ASSERT_TRUE(NavigationMesh::SamplePosition({3, 1, 3}, hit, 2));
    EXPECT_NEAR(hit.position.x, 3, 0.3f);
    EXPECT_NEAR(hit.position.y, 0, 0.3f);
    EXPECT_NEAR(hit.distance, 1, 0.3f);
    EXPECT_FALSE(NavigationMesh::SamplePosition({30, 0, 0}, hit, 2)) << "off the floor's edge";
    // The floor ends at x 20, so 30 is about 10 m off: out of reach for 2, within reach for 15.
    // The mesh may stop a little short of that edge.
    ASSERT_TRUE(NavigationMesh::SamplePosition({30, 0, 0}, hit, 15));
    EXPECT_NEAR(hit.position.x, 19.6f, 0.4f);
    EXPECT_FALSE(NavigationMesh::SamplePosition({0, 8, 0}, hit, 2)) << "too far above";

    // With no mesh near the start the call returns false and the status is Invalid, unlike the
    // partial path to a blocked goal.
    EXPECT_FALSE(NavigationMesh::CalculatePath({60, 0, 0}, {0, 0, 0}, path));
    EXPECT_EQ(path.status, NavigationPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavigationTest, AnAgentWalksAroundTheWallAndArrives) {
    Box("wall", {0, 1, 0}, {10, 2, 1});
    Bake();
    NavigationAgent& agent = Agent("walker", {0, 0, -5});
    agent.SetSpeed(4);
    EXPECT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    // The request is just noted here, and the path is there after the first few steps.
    EXPECT_TRUE(agent.PathPending());
    Run(0.1f);
    EXPECT_FALSE(agent.PathPending());
    EXPECT_TRUE(agent.HasPath());
    EXPECT_GT(agent.RemainingDistance(), 13);
    EXPECT_GT(agent.Velocity().Magnitude(), 0.5f);
    // About 14.5 m at 4 m/s takes under 4 s, so 8 s leave ample time to slow down and settle.
    // Arriving also drops the path.
    Run(8);
    const Vector3 p = agent.Node().Position();
    EXPECT_NEAR(p.x, 0, 0.3f);
    EXPECT_NEAR(p.z, 5, 0.3f);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_LE(agent.RemainingDistance(), agent.StoppingDistance() + 0.05f);
    EXPECT_LT(agent.Velocity().Magnitude(), 0.1f);
}

TEST_F(NavigationTest, AnAgentThatDoesNotMoveItsNodeIsDrivenThroughNextPosition) {
    Bake();
    NavigationAgent& agent = Agent("npc", {0, 0, 0});
    // The simulation goes on moving NextPosition while the node stays where the caller put it.
    agent.SetUpdatePosition(false);
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    Run(1);
    EXPECT_NEAR(agent.Node().Position().x, 0, 1e-4f) << "the node is the caller's";
    EXPECT_GT(agent.NextPosition().x, 1);
    // The caller can also push a position back into the simulation, here to the other side of the
    // start.
    agent.SetNextPosition({-2, 0, 0});
    EXPECT_NEAR(agent.NextPosition().x, -2, 0.1f);

    agent.Stop();
    const float held = agent.NextPosition().x;
    Run(0.5f);
    EXPECT_NEAR(agent.NextPosition().x, held, 0.05f);
    EXPECT_TRUE(agent.HasPath()) << "stopping keeps the path";
    agent.Resume();
    Run(0.5f);
    EXPECT_GT(agent.NextPosition().x, held + 0.5f);

    // Warping drops the path and accepts a point slightly above the floor. A target far off the
    // mesh is refused and returns false.
    EXPECT_TRUE(agent.Warp({5, 0.5f, 5}));
    EXPECT_NEAR(agent.NextPosition().z, 5, 0.1f);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.Warp({100, 0, 100}));
    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    // A disabled agent is no longer on the mesh, and enabling puts it back.
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST_F(NavigationTest, AgentsPassingHeadOnKeepApart) {
    Bake();
    NavigationAgent& a = Agent("a", {-8, 0, 0});
    NavigationAgent& b = Agent("b", {8, 0, 0});
    ASSERT_TRUE(a.SetDestination({8, 0, 0}));
    ASSERT_TRUE(b.SetDestination({-8, 0, 0}));
    // Starts above any distance in this test, so the first step replaces it. The minimum is taken
    // over each step, because the end positions alone would not show a collision midway.
    float closest = 100;
    // 400 steps of 0.02 s give 8 s for the 16 m.
    for (int i = 0; i < 400; ++i) {
        World::Current().Step(0.02f);
        closest = std::min(closest, Vector3::Distance(a.Node().Position(), b.Node().Position()));
    }
    EXPECT_GT(closest, 0.8f) << "two radii of 0.5, give or take";
    EXPECT_NEAR(a.Node().Position().x, 8, 0.5f);
    EXPECT_NEAR(b.Node().Position().x, -8, 0.5f);
}

TEST_F(NavigationTest, ACarvingObstacleTurnsWithItsNode) {
    Bake();
    SceneObject& bar = World::Current().CreateObject("bar");
    bar.Node().SetRotation(Quaternion::Euler(0, 45, 0));  // its length now runs along (1, 0, 1)
    auto* obstacle = bar.AddComponent<NavigationObstacle>();
    obstacle->SetSize({1, 2, 14});
    obstacle->SetCarving(true);
    NavigationHit hit;
    // The point is about 4.2 m along the bar, which reaches 7 m from its centre. The 0.4 m search
    // is shorter than the bar's half width of 0.5, so it cannot reach the mesh beside it.
    EXPECT_FALSE(NavigationMesh::SamplePosition({3, 0, 3}, hit, 0.4f)) << "under the bar";
    EXPECT_TRUE(NavigationMesh::SamplePosition({3, 0, -3}, hit, 0.4f)) << "where its mirror image would lie";

    bar.Node().SetRotation(Quaternion::Euler(0, -45, 0));
    World::Current().Step(0.02f);  // moved obstacles re-carve in the frame
    EXPECT_TRUE(NavigationMesh::SamplePosition({3, 0, 3}, hit, 0.4f));
    EXPECT_FALSE(NavigationMesh::SamplePosition({3, 0, -3}, hit, 0.4f));
}
