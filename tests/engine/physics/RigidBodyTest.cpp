/*
 * Exercises rigid bodies from creation to removal: falling and sleeping, forces and explosions,
 * kinematic motion, collider ownership, manual stepping and layer filtering. Tests that measure a
 * force turn gravity off first so that the velocity comes from that force alone. Some results are
 * read at once, others only after the world or the physics system has stepped.
 */
#include <cmath>

#include "PhysicsScene.h"

using namespace PhysicsTest;

namespace {
class RigidBodyTest : public PhysicsScene {};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
}  // namespace

TEST_F(RigidBodyTest, FallingBoxComesToRestOnTheGroundAndSleeps) {
    Ground();
    SceneObject& crate = Box("crate", {0, 3, 0}, {1, 1, 1});
    auto* body = crate.AddComponent<RigidBody>();
    Run(0.5f);
    EXPECT_LT(crate.Node().Position().y, 2.5f) << "falls under gravity";
    EXPECT_FALSE(body->IsSleeping());
    // Leaves time to land, settle and fall asleep. The ground's top is at 0, so a unit crate rests
    // with its centre at 0.5.
    Run(6);
    EXPECT_NEAR(crate.Node().Position().y, 0.5f, 0.05f);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_LT(body->Velocity().Magnitude(), 0.05f);
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
}

TEST_F(RigidBodyTest, ExplosionFallsOffLinearlyAndTheUpwardsModifierLowersItsCentre) {
    Physics().SetGravity(Vector3::Zero());
    struct Case {
        Vector3 ball;  // sphere of radius 0.5
        float upwards;
        Vector3 velocity;  // impulse 10 on mass 1, radius 5, explosion at the origin
    };
    // Speed is impulse / mass * (1 - distance / radius), with the distance taken to the ball's
    // surface. For the first row that is 3 - 0.5 = 2.5, so 10 * (1 - 2.5 / 5) = 5. The upwards
    // value changes the direction but not the strength: the fifth row still gets 5, although its
    // centre is farther from the lowered point.
    const Case cases[] = {
        {{0, 0, 3}, 0, {0, 0, 5}},                             // surface 2.5 away: half the force
        {{0, 0, 1.5f}, 0, {0, 0, 8}},                          // 1 away: 0.8
        {{0, 0, 5.5f}, 0, {0, 0, 0}},                          // surface on the rim: nothing
        {{0, 0, 8}, 0, {0, 0, 0}},                             // out of range
        {{0, 0, 3}, 1, Vector3{0, 1, 3}.Normalized() * 5.0f},  // pushed from 1 below the centre
        {{4, 0, 0}, 2, Vector3{4, 2, 0}.Normalized() * 3.0f},  // 3.5 away: 0.3
    };
    for (const Case& c : cases) {
        // An empty world for each case, so balls from earlier rows cannot interfere. Gravity is a
        // setting of that world's physics system and is turned off again after the reset.
        World::Reset();
        Physics().SetGravity(Vector3::Zero());
        auto* body = Ball("ball", c.ball, 0.5f, true).GetComponent<RigidBody>();
        body->AddExplosionForce(10, Vector3::Zero(), 5, c.upwards, ForceMode::Impulse);
        SCOPED_TRACE(testing::Message() << "ball at z " << c.ball.z << " x " << c.ball.x << " upwards " << c.upwards);
        // Read without a step: an impulse changes the velocity immediately.
        ExpectNear(body->Velocity(), c.velocity);
    }
}

TEST_F(RigidBodyTest, ForceModesScaleWithMassAsDefinedAndKinematicBodiesIgnoreThem) {
    Physics().SetGravity(Vector3::Zero());
    auto* heavy = Ball("heavy", {0, 0, 0}, 0.5f, true).GetComponent<RigidBody>();
    heavy->SetMass(4);
    heavy->AddForce({8, 0, 0}, ForceMode::Impulse);
    // Impulse divides by mass: 8 / 4 = 2. The velocity is then zeroed so that the next mode is
    // measured on its own.
    ExpectNear(heavy->Velocity(), {2, 0, 0});
    heavy->SetVelocity(Vector3::Zero());
    heavy->AddForce({0, 3, 0}, ForceMode::VelocityChange);
    // VelocityChange leaves mass out, so the 3 arrives whole on a body of mass 4.
    ExpectNear(heavy->Velocity(), {0, 3, 0});
    heavy->SetVelocity(Vector3::Zero());
    heavy->AddForce({40, 0, 0}, ForceMode::Force);  // over one 0.02 s step: 40 / 4 * 0.02
    Physics().Simulate(0.02f);
    ExpectNear(heavy->Velocity(), {0.2f, 0, 0});

    auto* pinned = Ball("pinned", {5, 0, 0}, 0.5f, true).GetComponent<RigidBody>();
    pinned->SetKinematic(true);
    pinned->AddForce({100, 0, 0}, ForceMode::Impulse);
    // The blast is one unit from the centre and well inside its radius of 5, so the kinematic
    // state is what keeps the velocity at zero.
    pinned->AddExplosionForce(100, {5, 0, 1}, 5, 0, ForceMode::Impulse);
    ExpectNear(pinned->Velocity(), Vector3::Zero());
}

TEST_F(RigidBodyTest, KinematicBodiesFollowTheirNodeAndPushDynamicOnes) {
    Physics().SetGravity(Vector3::Zero());
    SceneObject& pusher = Box("pusher", {-2, 0, 0}, {1, 1, 1});
    pusher.AddComponent<RigidBody>()->SetKinematic(true);
    SceneObject& ball = Ball("ball", {0, 0, 0}, 0.5f, true);
    for (int i = 0; i < 40; ++i) {
        // Moves 0.05 per 0.02 s step, or 2.5 units a second. The faces meet when the pusher
        // reaches x = -1, at i = 20, and the remaining steps push the ball ahead.
        pusher.Node().SetPosition({-2 + 0.05f * static_cast<float>(i), 0, 0});
        World::Current().Step(0.02f);
    }
    EXPECT_GT(ball.Node().Position().x, 0.2f);
    EXPECT_GT(ball.GetComponent<RigidBody>()->Velocity().x, 0.5f);
}

TEST_F(RigidBodyTest, BodiesAddedAndRemovedAtRunTimeTakeOverAndReleaseTheirColliders) {
    Ground();
    SceneObject& crate = Box("crate", {0, 3, 0}, {1, 1, 1});
    Run(0.5f);
    EXPECT_FLOAT_EQ(crate.Node().Position().y, 3) << "a collider alone is static";
    auto* body = crate.AddComponent<RigidBody>();
    // The collider changes hands as soon as the body is added, before any step.
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->AttachedRigidBody(), body);
    Run(0.5f);
    const float fallen = crate.Node().Position().y;
    EXPECT_LT(fallen, 2.5f);
    Destroy(*body);
    Run(0.5f);
    // Compared with the height saved before removal: the crate must stay where it was in mid-air,
    // neither falling on nor jumping back.
    EXPECT_FLOAT_EQ(crate.Node().Position().y, fallen);
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->AttachedRigidBody(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast({0, 10, 0}, Vector3::Down(), hit));
    EXPECT_EQ(&hit.collider->Owner(), &crate) << "the collider is still there, now static";
}

TEST_F(RigidBodyTest, ChildCollidersJoinTheParentBodyWithTheCentreOfMassBetweenThem) {
    Physics().SetGravity(Vector3::Zero());
    SceneObject& root = World::Current().CreateObject("root");
    auto* body = root.AddComponent<RigidBody>();
    for (float x : {-1.0f, 1.0f}) {
        SceneObject& part = World::Current().CreateObject("part", &root.Node());
        part.Node().SetLocalPosition({x, 2, 0});
        part.AddComponent<BoxCollider>();
    }
    std::vector<Collider*> colliders;
    root.GetComponentsInChildren(colliders);
    ASSERT_EQ(colliders.size(), 2u);
    for (Collider* c : colliders) EXPECT_EQ(c->AttachedRigidBody(), body);
    // The two boxes are equal and sit at x = -1 and 1 with y = 2, so their common centre is (0, 2,
    // 0), not the root's origin.
    ExpectNear(body->WorldCenterOfMass(), {0, 2, 0});
    body->AddForce({0, 0, 1}, ForceMode::VelocityChange);
    Run(1);
    // One unit a second for one second. The push has to act at the centre of mass; applied at the
    // root's origin it would also turn the body and swing the root off this line.
    ExpectNear(root.Node().Position(), {0, 0, 1}, 0.05f);
}

TEST_F(RigidBodyTest, ScriptDrivenSteppingWaitsForSimulate) {
    SceneObject& ball = Ball("ball", {0, 10, 0}, 0.5f, true);
    Physics().SetAutomaticStepping(false);
    Run(0.5f);
    // The frames still run, but with automatic stepping off they leave the physics alone.
    EXPECT_FLOAT_EQ(ball.Node().Position().y, 10);
    Physics().Simulate(0.1f);
    // Simulate also writes the new pose back to the node, with no world step needed.
    EXPECT_LT(ball.Node().Position().y, 10);
    Physics().SetAutomaticStepping(true);
    const float before = ball.Node().Position().y;
    Run(0.2f);
    EXPECT_LT(ball.Node().Position().y, before);
}

TEST_F(RigidBodyTest, LayersThatDoNotCollidePassThroughEachOther) {
    Physics().SetLayerCollision(0, 3, false);
    // Set as (0, 3) and read as (3, 0): the pair has no order.
    EXPECT_FALSE(Physics().LayersCollide(3, 0));
    Ground();
    SceneObject& ghost = Ball("ghost", {0, 1, 0}, 0.5f, true, 3);
    // The control: layer 4 still collides with the ground's layer 0, so this ball comes to rest at
    // its radius, 0.5.
    SceneObject& solid = Ball("solid", {3, 1, 0}, 0.5f, true, 4);
    Run(1.5f);
    EXPECT_LT(ghost.Node().Position().y, -1);
    EXPECT_NEAR(solid.Node().Position().y, 0.5f, 0.05f);
}
