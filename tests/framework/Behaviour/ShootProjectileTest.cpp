/*
 * Fires the shooting action in two settings. The first uses a bare shell with a probe and checks
 * where the pool places a shot, how fast it flies and how far it strays at a given accuracy. The
 * second uses a real combat projectile in a level with a director and checks its parent, its
 * lifetime and the damage it does. In both, the gun stands at the same place and is turned by 90
 * degrees, so its forward is the positive x axis.
 */
#include "BehaviourFixture.h"
#include "engine/content/Templates.h"
#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/pool/IPoolable.h"
#include "engine/pool/ObjectPool.h"
#include "framework/Behaviour/Executable/ShootProjectile.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Combat/Projectiles/Projectile.h"
#include "tests/framework/Combat/Fixture/CombatFixture.h"

using namespace KorVane::Behaviour;
using BehaviourTest::BehaviourFixture;
using Engine::Vector3;

namespace ShotTest {

// Notes where the pool placed it, as a projectile's spawn hook does.
class ShotProbe : public Engine::Component, public Engine::IPoolable {
    // The shell template asks for this component by its name as a string, so the type has to be
    // registered.
    BRAKMOR_REFLECTED(ShotProbe, Engine::Component)

public:
    int spawns = 0;
    Vector3 spawnedAt;
    void OnSpawned() override {
        ++spawns;
        spawnedAt = Node().Position();
    }
};
BRAKMOR_REFLECT(ShotProbe) {}

struct ShootTest : BehaviourFixture {
    void SetUp() override {
        BehaviourFixture::SetUp();
        // A fixed seed makes the spread of the shots the same in each run, so the limits on the
        // cone can't fail by chance.
        Engine::Random::InitState(11);
        Engine::World::Current().System<Engine::PhysicsWorld>().SetGravity(Vector3::Zero());
        // The returned address is kept because the pool counts its spawned objects by template.
        shell = &Engine::Templates::Add("Shell", {{"name", "Shell"},
                                                  {"components",
                                                   {{{"type", "RigidBody"}, {"UseGravity", false}},
                                                    {{"type", "SphereCollider"}, {"Radius", 0.1}},
                                                    {{"type", "ShotProbe"}}}}});
    }
    // The world is reset before the templates are cleared, since the gun and the pooled shells in
    // it still refer to the shell template.
    void TearDown() override {
        BehaviourFixture::TearDown();
        Engine::Templates::Clear();
    }
    ShootProjectile& Gun(int accuracy) {
        Engine::SceneObject& o = Make("Gun");
        o.Node().SetPosition({1, 2, 3});
        o.Node().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
        auto* gun = o.AddComponent<ShootProjectile>();
        gun->Projectile = {shell, "Shell"};
        gun->Accuracy = accuracy;
        return *gun;
    }
    const Engine::Template* shell = nullptr;
};

TEST_F(ShootTest, ShotsComeFromThePoolAtTheMuzzle) {
    ShootProjectile& gun = Gun(100);
    gun.Activate();
    auto& pool = Engine::World::Current().System<Engine::ObjectPool>();
    ASSERT_EQ(pool.SpawnedCount(shell), 1);
    std::vector<ShotProbe*> probes;
    Engine::World::Current().FindAllActive(probes);
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0]->spawns, 1);
    EXPECT_LT((probes[0]->spawnedAt - Vector3{1, 2, 3}).Magnitude(), 1e-4f) << "placed before its spawn hook ran";
    // No world step has run since the activation, so the velocity must be set by the shot itself.
    // Accuracy 100 leaves no spread, and all 25 units per second lie on x.
    const Vector3 v = probes[0]->Owner().GetComponent<Engine::RigidBody>()->Velocity();
    EXPECT_LT((v - Vector3{25, 0, 0}).Magnitude(), 1e-3f) << "straight along the gun's forward";
    EXPECT_TRUE(pool.Despawn(probes[0]->Owner())) << "the pool can take it back";
}

TEST_F(ShootTest, AccuracyNarrowsTheCone) {
    struct Case {
        int accuracy;
        float halfAngle;
    };
    // Both half angles fit 45 * (1 - accuracy / 100): 4.5 degrees at 90 and 45 degrees at 0.
    for (const Case c : {Case{90, 4.5f}, Case{0, 45}}) {
        ShootProjectile& gun = Gun(c.accuracy);
        const Vector3 forward = gun.Node().Forward();
        float widest = 0;
        for (int i = 0; i < 200; ++i) {
            gun.Activate();
            std::vector<ShotProbe*> probes;
            Engine::World::Current().FindAllActive(probes);
            for (ShotProbe* p : probes) {
                const Vector3 v = p->Owner().GetComponent<Engine::RigidBody>()->Velocity();
                widest = std::max(widest, Vector3::Angle(v, forward));
                // Each shell goes back before the next shot, so the search above finds only the
                // new one and the pool can reuse it.
                Engine::World::Current().System<Engine::ObjectPool>().Despawn(p->Owner());
            }
        }
        EXPECT_LE(widest, c.halfAngle + 0.01f) << c.accuracy;
        // The lower limit is needed because a gun that always fired straight would pass the upper
        // one. The widest of 200 shots must go beyond 60 percent of the half angle, which is 27
        // degrees at accuracy 0.
        EXPECT_GT(widest, c.halfAngle * 0.6f) << c.accuracy;
    }
}

}  // namespace ShotTest

namespace ShotTest {

// A real combat projectile fired by the action in a level with a director.
struct ShootCombatTest : KorVane::Tests::CombatTest {
    // The projectile's hit mask has just the bit of this layer set, so a target must be placed on
    // it to be hit.
    static constexpr int TARGET_LAYER = 9;
    void SetUp() override {
        CombatTest::SetUp();
        director = &AddDirector();
        AddTemplate("Round", {{"components",
                               {{{"type", "RigidBody"}, {"UseGravity", false}},
                                {{"type", "SphereCollider"}, {"Radius", 0.2}, {"IsTrigger", true}},
                                {{"type", "Projectile"},
                                 {"Damage", 7},
                                 {"MaxLifeTime", 1},
                                 {"HitLayerMask", 1u << TARGET_LAYER}}}}});
        Engine::SceneObject& o = world.CreateObject("Gun");
        o.Node().SetPosition({1, 2, 3});
        o.Node().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
        gun = o.AddComponent<ShootProjectile>();
        gun->Projectile = Ref("Round");
        gun->Accuracy = 100;
    }
    // Returns null both for no shot and for more than one, so a result other than null also proves
    // that a single shot is in flight.
    KorVane::Combat::Projectiles::Projectile* Fired() {
        std::vector<KorVane::Combat::Projectiles::Projectile*> shots;
        world.FindAllActive(shots);
        return shots.size() == 1 ? shots[0] : nullptr;
    }
    KorVane::Tests::CombatDirector* director = nullptr;
    ShootProjectile* gun = nullptr;
};

TEST_F(ShootCombatTest, FiresAPooledProjectileUnderTheSpawnParent) {
    gun->Activate();
    KorVane::Combat::Projectiles::Projectile* shot = Fired();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Node().Parent(), &director->Node()) << "under the spawn parent, as a weapon's shots";
    EXPECT_FLOAT_EQ(shot->Damage, 7);
    EXPECT_EQ(shot->Weapon.Get(), nullptr);
    EXPECT_LT((shot->WorldStartPosition() - Vector3{1, 2, 3}).Magnitude(), 1e-4f) << "travel measured from the gun";
    auto& pool = world.System<Engine::ObjectPool>();
    // The pool's count is kept by template, so the template is looked up by the name it was added
    // under.
    const Engine::Template* round = Engine::Templates::Find("Round");
    EXPECT_EQ(pool.SpawnedCount(round), 1);
    Frames(60);  // past its lifetime of 1 s
    EXPECT_EQ(pool.SpawnedCount(round), 0) << "expires back into the pool";
}

TEST_F(ShootCombatTest, TheShotDamagesWhatItHits) {
    // The wall has the gun's height and depth and stands 7 units along its forward, so the
    // straight shot must meet it.
    Engine::SceneObject& wall = Box("Wall", {8, 2, 3}, TARGET_LAYER);
    auto* health = wall.AddComponent<KorVane::Combat::Health::Health>();
    gun->Activate();
    Frames(25);
    // The health falls by the damage of 7 from the template exactly once, although the shot may
    // touch the wall over several steps.
    EXPECT_FLOAT_EQ(health->CurrentHealth(), health->MaxHealth - 7);
    EXPECT_EQ(Fired(), nullptr) << "removed at the hit";
}

}  // namespace ShotTest
