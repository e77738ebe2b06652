/*
 * Exercises the density table, the explosion and the sphere queries of a static physics helper.
 * Its results stay in shared static arrays with separate counts, which the next query overwrites,
 * so they must be read before another call and only up to the count. Spin is checked indirectly:
 * the random generator is seeded, the explosion runs, and the next value drawn shows how many
 * random numbers were consumed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "framework/Helpers/PhysicsHelper.h"

using Engine::Vector3;
using KorVane::Helpers::PhysicsHelper;

namespace {

class PhysicsHelperTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::World::Reset(); }
    void TearDown() override { Engine::World::Reset(); }

    // A body at `position` made of `colliders` unit boxes side by side.
    static Engine::RigidBody* Body(Vector3 position, int colliders, bool kinematic = false) {
        auto& world = Engine::World::Current();
        auto& object = world.CreateObject("Body");
        object.Node().SetPosition(position);
        auto* body = object.AddComponent<Engine::RigidBody>();
        // Without gravity the explosion is the only source of velocity.
        body->SetUseGravity(false);
        body->SetKinematic(kinematic);
        for (int i = 0; i < colliders; ++i) {
            // The colliders sit on child objects, so the body has to be reached through the
            // collider's attached body and not through its own object.
            auto& part = world.CreateObject("Part", &object.Node());
            // Parts are half a unit apart, so unit boxes overlap: three of them have centres at 0,
            // 0.5 and 1 along x.
            part.Node().SetLocalPosition({static_cast<float>(i) * 0.5f, 0, 0});
            part.AddComponent<Engine::BoxCollider>();
        }
        return body;
    }
    // Draws the explosion's spin would take, so the generator's state can be compared.
    static void SkipSpin(int bodies) {
        // Three draws for a body, one for each axis of the spin.
        for (int i = 0; i < bodies * 3; ++i) Engine::Random::Range(-20.0f, 20.0f);
    }
};

}  // namespace

TEST_F(PhysicsHelperTest, DensityTable) {
    using M = PhysicsHelper::MaterialType;
    EXPECT_EQ(PhysicsHelper::GetDensity(M::DEFAULT), 1000);
    EXPECT_EQ(PhysicsHelper::GetDensity(M::Metal), 7850);
    EXPECT_EQ(PhysicsHelper::GetDensity(M::Plant), 250);
    EXPECT_EQ(PhysicsHelper::GetDensity(M::Water), 998);
    // 9 stands for a value without a table entry, which falls back to the default density.
    EXPECT_EQ(PhysicsHelper::GetDensity(static_cast<M>(9)), 1000);
}

TEST_F(PhysicsHelperTest, BodyWithSeveralCollidersIsPushedOnceWithOneSpin) {
    Engine::RigidBody* body = Body({3, 0, 0}, 3);
    Engine::Random::InitState(11);
    PhysicsHelper::Explode({0, 0, 0}, 100, 10, Engine::AllLayers);
    EXPECT_EQ(PhysicsHelper::NumColliders, 3);
    ASSERT_EQ(PhysicsHelper::NumRigidbodies, 1);
    EXPECT_EQ(PhysicsHelper::Rigidbodies[0], body);
    EXPECT_GT(body->Velocity().x, 0);  // pushed away from the explosion
    // Had the spin been applied once per collider, nine numbers would have been drawn instead of
    // three, and this next value would not match the replay below.
    const float after = Engine::Random::Value();
    Engine::Random::InitState(11);
    SkipSpin(1);
    EXPECT_EQ(Engine::Random::Value(), after);
}

TEST_F(PhysicsHelperTest, BodiesAreWalkedInFirstSeenOrderAndKinematicOnesSkipped) {
    Body({2, 0, 0}, 1);
    Body({-2, 0, 0}, 2);
    Body({0, 2, 0}, 1, true);
    PhysicsHelper::Explode({0, 0, 0}, 50, 10, Engine::AllLayers);
    // The kinematic body still counts among the colliders, 1 + 2 + 1 = 4, and is dropped only when
    // bodies are gathered.
    EXPECT_EQ(PhysicsHelper::NumColliders, 4);
    ASSERT_EQ(PhysicsHelper::NumRigidbodies, 2);
    // The pushed bodies come in the order the query first met them.
    std::vector<Engine::RigidBody*> expected;
    // The expected order is rebuilt from the collider array itself, so the test does not depend on
    // the order in which the query reports colliders.
    for (int i = 0; i < PhysicsHelper::NumColliders; ++i) {
        Engine::RigidBody* b = PhysicsHelper::Colliders[static_cast<size_t>(i)]->AttachedRigidBody();
        if (!b->IsKinematic() && std::find(expected.begin(), expected.end(), b) == expected.end())
            expected.push_back(b);
    }
    EXPECT_EQ(expected, std::vector<Engine::RigidBody*>(PhysicsHelper::Rigidbodies.begin(),
                                                        PhysicsHelper::Rigidbodies.begin() + 2));
}

TEST_F(PhysicsHelperTest, NothingInRangeClearsThePreviousResultAndDrawsNothing) {
    Body({2, 0, 0}, 1);
    PhysicsHelper::Explode({0, 0, 0}, 50, 10, Engine::AllLayers);
    ASSERT_EQ(PhysicsHelper::NumRigidbodies, 1);
    // Seeded after the first explosion, because that one consumes random numbers too.
    Engine::Random::InitState(3);
    // The body is now 98 units away, farther than either number passed, so both counts must fall
    // back to 0.
    PhysicsHelper::Explode({100, 0, 0}, 50, 10, Engine::AllLayers);
    EXPECT_EQ(PhysicsHelper::NumColliders, 0);
    EXPECT_EQ(PhysicsHelper::NumRigidbodies, 0);
    const float next = Engine::Random::Value();
    Engine::Random::InitState(3);
    EXPECT_EQ(Engine::Random::Value(), next);
}

TEST_F(PhysicsHelperTest, NoSpinAtOrBelowTheThreshold) {
    Body({2, 0, 0}, 1);
    Engine::Random::InitState(4);
    // With 0.05 as the last argument no number is drawn, so the generator still gives the first
    // value after seeding.
    PhysicsHelper::Explode({0, 0, 0}, 50, 10, Engine::AllLayers, 0, 0.05f);
    const float next = Engine::Random::Value();
    Engine::Random::InitState(4);
    EXPECT_EQ(Engine::Random::Value(), next);
}

TEST_F(PhysicsHelperTest, SphereQueriesRespectTheMask) {
    Engine::RigidBody* body = Body({2, 0, 0}, 1);
    // The layer is set on the child that carries the collider, since that is the object the mask
    // is compared with.
    body->Owner().Node().Child(0)->Owner().SetLayer(9);
    // The mask holds one bit per layer: layer 9 is 512, while the 256 of layer 8 must not match.
    EXPECT_TRUE(PhysicsHelper::IsOverlappingSphere({2, 0, 0}, 1, 1u << 9));
    EXPECT_FALSE(PhysicsHelper::IsOverlappingSphere({2, 0, 0}, 1, 1u << 8));
    PhysicsHelper::OverlapSphere({2, 0, 0}, 1, 1u << 9);
    EXPECT_EQ(PhysicsHelper::NumColliders, 1);
}
