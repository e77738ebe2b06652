/*
 * Flies rockets through a test world and checks their exhaust, spin, homing, wobble and impact.
 * Each test builds a bare rocket with Launch, advances the world with Frames at 0.02 s per frame,
 * then reads position, velocity or hit state from the rocket. Velocities and frame counts together
 * give the expected distances: 20 units per second is 0.4 units per frame.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/Combat/Projectiles/Rocket.h"
#include "tests/framework/Combat/Fixture/CombatFixture.h"

using Engine::Vector3;
using KorVane::Combat::Projectiles::Rocket;

namespace {

class RocketTest : public KorVane::Tests::CombatTest {
protected:
    // Body and collider go on before the Rocket, so they exist whenever its OnCreate runs. The
    // object is created directly in the world, not through the pool, so OnSpawned is called by
    // hand as the last step.
    Rocket& Launch(Vector3 position, float velocity, float amplitude, Engine::SceneObject* target = nullptr) {
        auto& object = world.CreateObject("Rocket");
        object.Node().SetPosition(position);
        object.AddComponent<Engine::RigidBody>()->SetUseGravity(false);
        object.AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
        auto* rocket = object.AddComponent<Rocket>();
        rocket->Velocity = velocity;
        rocket->Amplitude = amplitude;
        rocket->MaxLifeTime = 100;
        rocket->ExhaustJetSharedParticleSystemId = 0;
        rocket->FollowTarget = target;
        rocket->OnCreate();  // again, with the values above
        rocket->OnSpawned();
        return *rocket;
    }
};

}  // namespace

TEST_F(RocketTest, ExhaustIsEmittedOnlyPastItsSpacing) {
    AddDirector();
    // 0.4 units per step: the first step emits (the last point is the origin), then every third.
    Launch({0, 10, 0}, 20, 0);
    const int expected[] = {1, 1, 1, 2, 2, 2, 3};
    for (int step = 0; step < 7; ++step) {
        Frames(1);
        EXPECT_EQ(exhaustSystem->ParticleCount(), expected[step]) << "step " << step + 1;
    }
}

TEST_F(RocketTest, WithoutTargetOrCorkscrewItFliesStraightAndWithoutDirectorEmitsNothing) {
    Rocket& rocket = Launch({0, 0, 0}, 20, 0);
    EXPECT_FALSE(rocket.JitterEnabled());
    // 7 differs from the launch velocity of 20, so a steering write during the five frames would
    // show.
    rocket.Body()->SetVelocity({0, 0, 7});  // not reset to Velocity by steering
    Frames(5);
    EXPECT_EQ(rocket.Body()->Velocity(), (Vector3{0, 0, 7}));
    EXPECT_EQ(rocket.ExhaustJet(), nullptr);
}

// If both signs are equally likely, 16 launches all share one sign about once in 32768 runs.
// Relaunching the same rocket also shows that the magnitude of 288 does not build up from spawn to
// spawn.
TEST_F(RocketTest, FrequencyKeepsItsMagnitudeOverLaunchesWithARandomSign) {
    Rocket& rocket = Launch({0, 0, 0}, 20, 1);
    bool positive = false, negative = false;
    for (int i = 0; i < 16; ++i) {
        rocket.OnSpawned();
        EXPECT_FLOAT_EQ(std::abs(rocket.AngularFrequency()), 0.8f * 360);
        (rocket.AngularFrequency() > 0 ? positive : negative) = true;
    }
    EXPECT_TRUE(positive && negative);
}

TEST_F(RocketTest, HomingTurnsAtItsRateAndCatchesAMovingTarget) {
    auto& target = world.CreateObject("Target");
    target.Node().SetPosition({0, 0, -40});  // straight behind
    Rocket& rocket = Launch({0, 0, 0}, 25, 0, &target);
    Frames(50);  // 1 s at 95 degrees per second
    // The target lies 180 degrees away, so after one second the turn is still limited by the rate.
    // The tolerance of 2 is about one frame of turning, 95 * 0.02 = 1.9 degrees.
    EXPECT_NEAR(Vector3::Angle(rocket.Node().Forward(), Vector3::Forward()), 95, 2);
    // Now the target moves sideways; the rocket comes round and closes in.
    float closest = 1e9f;
    for (int i = 0; i < 200; ++i) {
        target.Node().SetPosition(target.Node().Position() + Vector3{5 * 0.02f, 0, 0});
        Frames(1);
        closest = std::min(closest, Vector3::Distance(rocket.Node().Position(), target.Node().Position()));
    }
    EXPECT_LT(closest, 1.5f);
}

TEST_F(RocketTest, CorkscrewWobblesAroundTheCourseWithoutLeavingIt) {
    // 100 frames at 38 units per second make 76 units on a straight course, so z above 60 leaves
    // room for what the wobble costs.
    Rocket& rocket = Launch({0, 0, 0}, 38, 1);
    ASSERT_TRUE(rocket.JitterEnabled());
    float widest = 0;
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        const Vector3 p = rocket.Node().Position();
        widest = std::max(widest, Vector3::Angle(p, Vector3::Forward()));
    }
    EXPECT_GT(rocket.Node().Position().z, 60);
    EXPECT_LT(widest, 5);
}

// The wall's near face is at z = 7.5 and 40 frames cover about 16 units, so the rocket has ample
// time to arrive. The first rocket is inactive by the time the second is launched from the same
// place.
TEST_F(RocketTest, ASteeringRocketStillHitsWhatItFliesInto) {
    auto& wall = Box("Wall", {0, 0, 8}, 0);
    wall.GetComponent<Engine::BoxCollider>()->SetSize({6, 6, 1});
    for (bool trigger : {false, true}) {
        Rocket& rocket = Launch({0, 0, 0}, 20, 1);
        rocket.Owner().GetComponent<Engine::SphereCollider>()->SetTrigger(trigger);
        rocket.HitLayerMask = 1;
        rocket.Mode = KorVane::Combat::Health::AttackMode::None;
        Frames(40);
        EXPECT_TRUE(rocket.Hit()) << "trigger " << trigger;
        EXPECT_FALSE(rocket.Owner().ActiveSelf()) << "trigger " << trigger;
    }
}
