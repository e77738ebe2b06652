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

using namespace KorVane::Behaviour;
using BehaviourTest::BehaviourFixture;
using Engine::Vector3;

namespace ShotTest {

// Notes where the pool placed it, as a projectile's spawn hook does.
class ShotProbe : public Engine::Component, public Engine::IPoolable {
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
        Engine::Random::InitState(11);
        Engine::World::Current().System<Engine::PhysicsWorld>().SetGravity(Vector3::Zero());
        shell = &Engine::Templates::Add("Shell", {{"name", "Shell"},
                                                  {"components",
                                                   {{{"type", "RigidBody"}, {"UseGravity", false}},
                                                    {{"type", "SphereCollider"}, {"Radius", 0.1}},
                                                    {{"type", "ShotProbe"}}}}});
    }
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
    const Vector3 v = probes[0]->Owner().GetComponent<Engine::RigidBody>()->Velocity();
    EXPECT_LT((v - Vector3{25, 0, 0}).Magnitude(), 1e-3f) << "straight along the gun's forward";
    EXPECT_TRUE(pool.Despawn(probes[0]->Owner())) << "the pool can take it back";
}

TEST_F(ShootTest, AccuracyNarrowsTheCone) {
    struct Case {
        int accuracy;
        float halfAngle;
    };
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
                Engine::World::Current().System<Engine::ObjectPool>().Despawn(p->Owner());
            }
        }
        EXPECT_LE(widest, c.halfAngle + 0.01f) << c.accuracy;
        EXPECT_GT(widest, c.halfAngle * 0.6f) << c.accuracy;
    }
}

}  // namespace ShotTest
