/*
 * Exercises weapons from heat, magazines and muzzle order to aiming, turrets, line of sight and
 * pooled projectiles. Make builds a weapon inactive, applies a test's settings and then activates
 * it; tests fire it and advance time in fixed frames. Firing adds heat and restarts the waits, and
 * the frames that follow run those waits down before cooling begins. The timing tests use steps of
 * 1/8 s, which binary floats hold exactly, so their limits fall on whole frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/pool/ObjectPool.h"
#include "framework/Combat/Projectiles/Projectile.h"
#include "framework/Combat/Weapons/Handgun.h"
#include "framework/Combat/Weapons/Turret.h"
#include "framework/Combat/Weapons/Weapon.h"
#include "tests/framework/Combat/Fixture/CombatFixture.h"

using namespace KorVane::Combat::Weapons;
using Engine::Vector3;

namespace {

class WeaponTest : public KorVane::Tests::CombatTest {
protected:
    // A weapon with `muzzles` muzzle children 1 unit apart along x, created after `setup`.
    template <class T = Weapon, class F>
    T& Make(int muzzles, F setup) {
        auto& object = world.CreateObject("Weapon");
        object.SetActive(false);  // creation waits until the fields are set
        auto* weapon = object.AddComponent<T>();
        for (int i = 0; i < muzzles; ++i) {
            auto& m = world.CreateObject("Muzzle", &object.Node());
            m.Node().SetLocalPosition({static_cast<float>(i), 0, 0});
            weapon->MuzzlePositions.emplace_back(&m);
        }
        // Runs after the muzzles are attached and before activation, so a test can set fields that
        // the weapon reads when it starts.
        setup(*weapon);
        object.SetActive(true);
        return *weapon;
    }
    template <class T = Weapon>
    T& Make(int muzzles) {
        return Make<T>(muzzles, [](T&) {});
    }
    // A shell flies straight, since gravity is off. The velocity is a parameter because aiming
    // ahead of a target depends on it.
    void AddShell(float velocity = 25) {
        AddTemplate("Shell", {{"components",
                               {{{"type", "RigidBody"}, {"UseGravity", false}},
                                {{"type", "SphereCollider"}, {"Radius", 0.1}},
                                {{"type", "Projectile"}, {"Velocity", velocity}}}}});
    }
    // Counts the pool's instances now in use for one template, which shows how many shots really
    // left the weapon.
    static int Spawned(const char* name) {
        return Engine::World::Current().System<Engine::ObjectPool>().SpawnedCount(Engine::Templates::Find(name));
    }
};

}  // namespace

TEST_F(WeaponTest, ThirteenthQuickShotOverheatsAndTheWeaponCoolsAllTheWayBack) {
    Weapon& weapon = Make(1);
    int cooled = 0;
    weapon.OnWeaponCooledDown.Subscribe([&] { ++cooled; });
    // ForceShoot does not wait for the shooting interval, so the heat adds up with no cooling in
    // between: 12 x 8 = 96.
    for (int i = 0; i < 12; ++i) weapon.ForceShoot();
    EXPECT_FLOAT_EQ(weapon.WeaponTemperature(), 96);
    EXPECT_FALSE(weapon.IsWeaponHot());
    // 96 + 8 would be 104; the temperature is capped at 100, and reaching the cap makes the weapon
    // hot.
    weapon.ForceShoot();
    EXPECT_EQ(weapon.WeaponTemperature(), 100);
    EXPECT_TRUE(weapon.IsWeaponHot());
    // 1/8 s frames: 2.5 s of waiting, then 7.5 heat a frame: back to 0 at 4.125 s.
    Frames(32, 0.125f);
    // Cooling already starts on frame 20, where the wait ends. By frame 32 it has run 13 times,
    // leaving 100 - 97.5 = 2.5, so the weapon is still hot.
    EXPECT_FALSE(weapon.CanShoot());
    EXPECT_EQ(cooled, 0);
    // The last 2.5 is less than one step of 7.5, so the temperature has to stop at 0, and the
    // cooled-down event is raised once.
    Frames(1, 0.125f);
    EXPECT_TRUE(weapon.CanShoot());
    EXPECT_EQ(cooled, 1);
}

TEST_F(WeaponTest, CoolingAndShootingWaitEndWhenLandingExactlyOnZero) {
    // Steps of 10 reach 0 without overshooting. An end test that waited for a value below zero
    // would miss this and leave the weapon hot.
    Weapon& weapon = Make(1, [](Weapon& w) { w.HotCooldownRate = 80; });  // exactly 10 a frame
    int afterWait = 0;
    weapon.OnAfterShootingWait.Subscribe([&] { ++afterWait; });
    for (int i = 0; i < 13; ++i) weapon.ForceShoot();
    Frames(4, 0.125f);  // the 0.5 s interval lands on 0
    // Thirteen shots at the same moment leave one wait behind, not thirteen.
    EXPECT_EQ(afterWait, 1);
    EXPECT_EQ(weapon.ShootingWait(), 0);
    // Together with the 4 frames above this makes 29. The first cooling step falls on frame 20, so
    // the tenth falls on frame 29.
    Frames(25, 0.125f);  // 20 frames of waiting, then 100 -> 0 in ten steps
    EXPECT_EQ(weapon.WeaponTemperature(), 0);
    EXPECT_FALSE(weapon.IsWeaponHot());
    EXPECT_TRUE(weapon.CanShoot());
}

TEST_F(WeaponTest, HeatStaysWhileFiringEveryHalfSecondAndFallsAfterTheCoolingDelay) {
    Weapon& weapon = Make(1);
    for (int i = 0; i < 3; ++i) {
        // Shoot respects the interval, so each success also shows that the four frames of the
        // previous round were enough to end it.
        ASSERT_TRUE(weapon.Shoot()) << i;
        Frames(4, 0.125f);
    }
    // Each shot restarts the 1 s cooling delay, and shots come every 0.5 s, so nothing has cooled
    // yet: 3 x 8 = 24.
    EXPECT_EQ(weapon.WeaponTemperature(), 24);
    Frames(4, 0.125f);  // 1 s after the last shot: the delay has just ended
    // A weapon that is not hot cools at 30 a second, so 3.75 per frame, and the frame that ends
    // the delay already counts.
    EXPECT_FLOAT_EQ(weapon.WeaponTemperature(), 24 - 3.75f);
    Frames(1, 0.125f);
    EXPECT_FLOAT_EQ(weapon.WeaponTemperature(), 24 - 7.5f);
}

TEST_F(WeaponTest, BurstNearAnEmptyMagazineFiresOnlyTheCartridgesLeft) {
    AddShell();
    // Four muzzles make a full burst of 4, and 6 is deliberately no multiple of it: the second
    // burst finds only 2 cartridges.
    Weapon& weapon = Make(4, [](Weapon& w) {
        w.FireMode = WeaponFireMode::Burst;
        w.MagSize = 6;
        w.Projectile = Ref("Shell");
    });
    int empty = 0;
    weapon.OnMagEmpty.Subscribe([&] { ++empty; });
    weapon.ForceShoot();
    EXPECT_EQ(weapon.CartridgesLeft(), 2);
    // Heat is added per cartridge and not per burst: 4 x 8 = 32.
    EXPECT_EQ(weapon.WeaponTemperature(), 32);
    EXPECT_EQ(Spawned("Shell"), 4);
    weapon.ForceShoot();
    EXPECT_EQ(weapon.CartridgesLeft(), 0);
    EXPECT_TRUE(weapon.IsMagEmpty());
    EXPECT_EQ(Spawned("Shell"), 6);
    EXPECT_EQ(empty, 1);
    weapon.ForceShoot();  // nothing left: nothing fires, nothing goes negative
    EXPECT_EQ(weapon.CartridgesLeft(), 0);
    EXPECT_EQ(Spawned("Shell"), 6);
    EXPECT_EQ(empty, 1);
    EXPECT_FALSE(weapon.CanShoot());
    weapon.Reload();
    EXPECT_EQ(weapon.CartridgesLeft(), 6);
}

// The index moves on before the muzzle is returned, so a new weapon skips index 0 until the first
// wrap.
TEST_F(WeaponTest, SequenceStartsAtTheSecondMuzzleAndWraps) {
    Weapon& weapon = Make(3);
    std::vector<int> order;
    for (int i = 0; i < 6; ++i) {
        weapon.GetNextMuzzlePosition();
        order.push_back(weapon.SelectedMuzzle());
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1, 2, 0}));
}

// The cone's half angle shrinks linearly with accuracy: (100 - 95) / 100 x 45 = 2.25 degrees, and
// the full 45 at accuracy 0.
TEST_F(WeaponTest, ShotsDeviateWithinTheAccuracyCone) {
    AddShell();
    struct Case {
        float accuracy, halfAngle;
    };
    for (const Case c : {Case{95, 2.25f}, Case{0, 45}}) {
        Weapon& weapon = Make(1, [&](Weapon& w) {
            w.Projectile = Ref("Shell");
            w.Accuracy = c.accuracy;
        });
        float widest = 0;
        for (int i = 0; i < 200; ++i) {
            // Firing directly returns the projectile, so its direction can be measured against the
            // weapon's forward axis.
            auto* p = weapon.FireProjectile(weapon.GetNextMuzzlePosition());
            ASSERT_NE(p, nullptr);
            widest = std::max(widest, Vector3::Angle(p->Node().Forward(), Vector3::Forward()));
            EXPECT_EQ(p->Weapon.Get(), &weapon);
        }
        EXPECT_LE(widest, c.halfAngle + 0.01f);
        // The upper bound alone would pass if shots did not deviate. Some of the 200 must also go
        // beyond 80% of the cone, 1.8 or 36 degrees.
        EXPECT_GT(widest, c.halfAngle * 0.8f);
    }
}

TEST_F(WeaponTest, AimLeadsAMovingTargetByTheTravelTime) {
    AddShell(25);
    Weapon& weapon = Make(1, [](Weapon& w) { w.Projectile = Ref("Shell"); });
    EXPECT_EQ(weapon.ProjectileVelocity(), 25);
    // The shell needs 50 / 25 = 2 s, in which the target moves 5 x 2 = 10 along x.
    const Vector3 aim = weapon.CalculateTargetAimPosition({0, 0, 50}, {5, 0, 0});
    EXPECT_NEAR(aim.x, 10, 1e-4f);
    EXPECT_NEAR(aim.z, 50, 1e-4f);
    // Without a projectile there is no speed to divide by, so the target's own position comes
    // back.
    Weapon& unarmed = Make(1);
    EXPECT_EQ(unarmed.CalculateTargetAimPosition({0, 0, 50}, {5, 0, 0}), (Vector3{0, 0, 50}));
}

TEST_F(WeaponTest, HandgunShootsOnlyWhenAlreadyFacingWhileAPlainWeaponTurnsFirst) {
    Handgun& gun = Make<Handgun>(1);
    // A point 10 units away and 4 degrees to the side, too far off for the handgun to fire. The
    // refused shot must not add heat either.
    const Vector3 offAxis = Engine::Quaternion::Euler(0, 4, 0) * Vector3{0, 0, 10};
    EXPECT_FALSE(gun.Shoot(offAxis));
    EXPECT_EQ(gun.WeaponTemperature(), 0);
    EXPECT_TRUE(gun.Shoot(Vector3{0, 0, 10}));

    Weapon& weapon = Make(1);
    EXPECT_TRUE(weapon.Shoot(offAxis));
    EXPECT_TRUE(weapon.IsFacingTarget(offAxis));
}

TEST_F(WeaponTest, TurretStopsAtItsTraverseLimitAndNeverLocksOnBeyondIt) {
    struct Case {
        float speed;
        float yawAfterOneSecond;
    };
    // A speed of 0 means turning without a rate limit, so that turret is at its 45 degree limit
    // within the second. At 10 degrees a second the other has only reached 10.
    for (const Case c : {Case{0, 45}, Case{10, 10}}) {
        Turret& turret = Make<Turret>(1, [&](Turret& t) {
            // The turret's own object serves as both moving parts, so its yaw can be read straight
            // from its node.
            t.Traverse = &t.Owner();
            t.Elevator = &t.Owner();
            t.TraverseRotationSpeed = c.speed;
            t.ElevatorRotationSpeed = c.speed;
        });
        // At 60 degrees the target lies 15 beyond the limit, so no amount of turning can bring a
        // lock.
        const Vector3 target = Engine::Quaternion::Euler(0, 60, 0) * Vector3{0, 0, 20};
        turret.LookAt(target);
        Frames(50);
        EXPECT_NEAR(turret.Node().LocalEulerAngles().y, c.yawAfterOneSecond, 0.1f) << c.speed;
        EXPECT_FALSE(turret.IsLockedOn());
        EXPECT_FALSE(turret.Shoot(target));
        world.Destroy(turret.Owner());
    }
}

TEST_F(WeaponTest, TurretLocksOnOnceTurnedTowardsATargetWithinItsLimits) {
    Turret& turret = Make<Turret>(1, [](Turret& t) {
        t.Traverse = &t.Owner();
        t.Elevator = &t.Owner();
        t.TraverseRotationSpeed = 20;
    });
    const Vector3 target = Engine::Quaternion::Euler(0, 30, 0) * Vector3{0, 0, 20};
    turret.LookAt(target);
    // Giving a target is not enough: the turret may not fire until frames have turned it close
    // enough.
    EXPECT_FALSE(turret.CanShoot());
    Frames(60);  // 1.2 s: 24 degrees turned, within 6 of the target
    EXPECT_TRUE(turret.IsLockedOn());
    EXPECT_TRUE(turret.CanShoot());
}

TEST_F(WeaponTest, LineOfSightReportsTheBlocker) {
    Weapon& weapon = Make(1);
    auto& target = Box("Target", {0, 0, 10}, 0);
    EXPECT_TRUE(weapon.IsInLineOfSight(target, Engine::AllLayers));
    auto& wall = Box("Wall", {0, 0, 5}, 0);
    Engine::SceneObject* blocker = nullptr;
    EXPECT_FALSE(weapon.IsInLineOfSight(target, target.Node().Position(), Engine::AllLayers, blocker));
    EXPECT_EQ(blocker, &wall);
    // The corner probe: the first corner (-, -, -) of a tall target passes below the wall...
    Vector3 best;
    const Engine::Bounds tall{{0, 0, 10}, {1, 6, 1}};
    EXPECT_TRUE(weapon.IsInLineOfSight(target, tall, Engine::AllLayers, blocker, best));
    // The probe reports an offset from the centre of the bounds, not a world position. Each corner
    // lies 0.4 times the given 1, 6 and 1 away, so 0.4, 2.4 and 0.4.
    EXPECT_EQ(best, (Vector3{-0.4f, -2.4f, -0.4f}));
    // ...and behind a big wall every corner is hidden: the last one tried is (-, +, +).
    wall.GetComponent<Engine::BoxCollider>()->SetSize({30, 30, 1});
    EXPECT_FALSE(weapon.IsInLineOfSight(target, tall, Engine::AllLayers, blocker, best));
    EXPECT_EQ(best, (Vector3{-0.4f, 2.4f, 0.4f}));
    EXPECT_EQ(blocker, &wall);
}

// A pooled shell keeps its fields between flights, so modified damage has to be reset or it would
// leak into the next weapon's shot.
TEST_F(WeaponTest, ModifiersLastOneFlightOfAPooledProjectile) {
    AddShell();
    Weapon& modded = Make(1, [](Weapon& w) {
        w.Projectile = Ref("Shell");
        w.UseModifiers = true;
        w.DamageModifier = 55;
        w.DamageRadiusModifier = 3;
    });
    Weapon& plain = Make(1, [](Weapon& w) { w.Projectile = Ref("Shell"); });
    auto* first = modded.FireProjectile(modded.GetNextMuzzlePosition());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Damage, 55);
    // Hands the shell back to the pool, so that the next shot takes it out again.
    first->DestroyMe();
    auto* second = plain.FireProjectile(plain.GetNextMuzzlePosition());
    // Must hold for the rest to mean anything: a different instance would show default values
    // without any reset.
    ASSERT_EQ(second, first);  // the same pooled instance
    EXPECT_EQ(second->Damage, 10);
    EXPECT_EQ(second->DamageRadius, 0.5f);
    EXPECT_EQ(second->Weapon.Get(), &plain);
}
