/*
 * Spawns pooled explosions among small targets and checks when they go off, whom they hurt and
 * what a reused one remembers. A blast normally waits for the first frame after its spawn, which
 * leaves a test time to apply a weapon's modifiers and place victims around it. Area damage falls
 * off linearly with distance, so the expected losses follow from damage * (1 - distance / radius).
 * Explosions return to the pool between spawns, so state must be reset from the template each
 * time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/pool/ObjectPool.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Combat/Weapons/Explosion.h"
#include "framework/Combat/Weapons/Weapon.h"
#include "framework/Helpers/Constants.h"
#include "tests/framework/Combat/Fixture/CombatFixture.h"

using namespace KorVane::Combat;
using Engine::Vector3;
using KorVane::Helpers::Constants;

namespace {

// Used both as a layer index for the victims and as a bit in the hit mask, 1 << 3.
constexpr int TARGET_LAYER = 3;

class ExplosionTest : public KorVane::Tests::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        AddTemplate(
            "Blast",
            {{"scale", {2, 2, 2}},
             {"components",
              {{{"type", "Explosion"}, {"Damage", 100}, {"DamageRadius", 2}, {"HitLayerMask", 1 << TARGET_LAYER}}}}});
    }
    Weapons::Explosion& Spawn(Vector3 position = {}) {
        Engine::SceneObject* object = Engine::World::Current().System<Engine::ObjectPool>().Spawn(
            *Engine::Templates::Find("Blast"), position, Engine::Quaternion::Identity());
        return *object->GetComponent<Weapons::Explosion>();
    }
    // MaxHealth is set after the component was added, so OnCreate is run by hand to start the
    // victim at the full 1000. That is far above the damage dealt here, so each loss can be read
    // off without reaching zero.
    Health::Health& Victim(Vector3 position) {
        auto& object = Box("Victim", position, TARGET_LAYER);
        object.GetComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        auto* health = object.AddComponent<Health::Health>();
        health->MaxHealth = 1000;
        health->OnCreate();
        return *health;
    }
    // The force of 50 differs from the 0 a fresh blast has, so a value left over from an earlier
    // spawn can be noticed.
    Weapons::Weapon& MakeWeapon(float damage, float radius) {
        auto* weapon = world.CreateObject("Gun").AddComponent<Weapons::Weapon>();
        weapon->UseModifiers = true;
        weapon->DamageModifier = damage;
        weapon->DamageRadiusModifier = radius;
        weapon->ExplosionForceModifier = 50;
        return *weapon;
    }
};

}  // namespace

TEST_F(ExplosionTest, GoesOffJustAfterSpawnOncePerSpawnWithDistanceFallOff) {
    // Spawned before its weapon and victims exist, which works because nothing explodes until a
    // frame runs.
    Weapons::Explosion& blast = Spawn();
    Weapons::Weapon& weapon = MakeWeapon(100, 5);
    blast.ApplyModifiers(weapon);
    Health::Health& centre = Victim({0, 0, 0});
    Health::Health& half = Victim({2.5f, 0, 0});
    Health::Health& edge = Victim({0, 0, 4.95f});
    std::vector<Vector3> ignited;
    weapon.OnExplosionIgnited.Subscribe([&](Weapons::Explosion&, Vector3 p) { ignited.push_back(p); });
    EXPECT_FALSE(blast.Hit());
    Frames(1);
    EXPECT_TRUE(blast.Hit());
    EXPECT_NEAR(1000 - centre.CurrentHealth(), 100, 1e-3f);
    // Half the radius gives half the damage: 100 * (1 - 2.5 / 5) = 50. The distance is taken to
    // the middle of the box; its near face at 2.4 would give 52. At 4.95 the same sum leaves 1.
    EXPECT_NEAR(1000 - half.CurrentHealth(), 50, 1e-3f);
    EXPECT_NEAR(1000 - edge.CurrentHealth(), 1, 1e-3f);
    EXPECT_EQ(ignited.size(), 1u);
    blast.Explode();  // a second call of the same spawn does nothing
    EXPECT_NEAR(1000 - centre.CurrentHealth(), 100, 1e-3f);
    EXPECT_EQ(ignited.size(), 1u);
}

TEST_F(ExplosionTest, EachSpawnStartsFromTheTemplateAndForgetsTheWeapon) {
    Weapons::Explosion& blast = Spawn();
    {
        Weapons::Weapon& weapon = MakeWeapon(40, 4);
        blast.ApplyModifiers(weapon);
        blast.ApplyModifiers(weapon);  // the scale is set from the template's, not compounded
        EXPECT_EQ(blast.DamageRadius, 4);
        EXPECT_EQ(blast.Node().LocalScale(), (Vector3{4, 4, 4}));
        EXPECT_EQ(blast.SourceWeapon(), &weapon);
        // The weapon reference must not be used after this, which is why it lives in its own
        // block.
        world.Destroy(weapon.Owner());
    }
    Frames(1);  // explodes with the weapon gone: no report, no crash
    EXPECT_TRUE(blast.Hit());
    EXPECT_EQ(blast.SourceWeapon(), nullptr);
    Engine::World::Current().System<Engine::ObjectPool>().Despawn(blast.Owner());
    Weapons::Explosion& again = Spawn();
    // The pool has to hand back the same object, otherwise the checks below would look at a fresh
    // blast and say nothing about resetting.
    ASSERT_EQ(&again, &blast);
    EXPECT_FALSE(again.Hit());
    EXPECT_EQ(again.Damage, 100);
    EXPECT_EQ(again.DamageRadius, 2);
    EXPECT_EQ(again.ExplosionForce, 0);
    EXPECT_EQ(again.Node().LocalScale(), (Vector3{2, 2, 2}));
    // A radius modifier of 0 keeps the template's radius and scale.
    again.ApplyModifiers(MakeWeapon(40, 0));
    EXPECT_EQ(again.DamageRadius, 2);
    EXPECT_EQ(again.Node().LocalScale(), (Vector3{2, 2, 2}));
    Frames(1);
    EXPECT_TRUE(again.Hit());
}

// The victim stands in the middle of the blast and would lose 100 health in the first frame. Two
// frames pass, one more than a live blast needs.
TEST_F(ExplosionTest, ADespawnBeforeTheDelayCancelsIt) {
    Health::Health& centre = Victim({0, 0, 0});
    Weapons::Explosion& blast = Spawn();
    Engine::World::Current().System<Engine::ObjectPool>().Despawn(blast.Owner());
    Frames(2);
    EXPECT_FALSE(blast.Hit());
    EXPECT_EQ(centre.CurrentHealth(), 1000);
}

TEST_F(ExplosionTest, DirectHitIsSparedFromAreaDamage) {
    Weapons::Explosion& blast = Spawn();
    Health::Health& direct = Victim({0.5f, 0, 0});
    Health::Health& other = Victim({-0.5f, 0, 0});
    // Explode acts at once, without a frame. Both victims are 0.5 from the centre and would each
    // lose 100 * (1 - 0.5 / 2) = 75, so only the collider passed in makes the difference.
    blast.Explode({0, 0, 0}, direct.Owner().GetComponent<Engine::Collider>());
    EXPECT_EQ(direct.CurrentHealth(), 1000);
    EXPECT_NEAR(1000 - other.CurrentHealth(), 75, 1e-3f);
}

TEST_F(ExplosionTest, ManyFragmentsInRangeAreThinnedOut) {
    struct Case {
        int fragments, deactivated;
    };
    // The expected numbers fit a quarter of the fragments beyond 128, rounded down: 131 gives 0,
    // 132 gives 1, and 200 gives 72 / 4 = 18.
    for (const Case c : {Case{131, 0}, Case{132, 1}, Case{200, 18}}) {
        std::vector<Engine::SceneObject*> pieces;
        for (int i = 0; i < c.fragments; ++i) {
            // Rows of ten pieces, with i / 10 as an integer division for the row. Even piece 199,
            // at (0.9, 0.95), is about 1.3 from the centre, so the whole grid lies within the
            // radius of 2.
            auto& piece = Box("Piece", {static_cast<float>(i % 10) * 0.1f, static_cast<float>(i / 10) * 0.05f, 0},
                              Constants::FRAGMENTS_LAYER);
            piece.GetComponent<Engine::BoxCollider>()->SetSize({0.05f, 0.05f, 0.05f});
            pieces.push_back(&piece);
        }
        Weapons::Explosion& blast = Spawn();
        Frames(1);
        int inactive = 0, loose = 0;
        for (Engine::SceneObject* p : pieces) {
            inactive += p->ActiveSelf() ? 0 : 1;
            // Fragments that stay active are moved to the dynamic environment layer, so this count
            // has to match the survivors.
            loose += p->Layer() == Constants::DYNAMIC_ENVIRONMENT_LAYER ? 1 : 0;
        }
        EXPECT_EQ(inactive, c.deactivated) << c.fragments;
        EXPECT_EQ(loose, c.fragments - c.deactivated) << c.fragments;
        // The pieces and the blast are cleared away before the next case, so that its own
        // fragments alone are counted.
        for (Engine::SceneObject* p : pieces) world.Destroy(*p);
        Engine::World::Current().System<Engine::ObjectPool>().Despawn(blast.Owner());
        Frames(1);
    }
}

TEST_F(ExplosionTest, AContactSetsOffABlastThatDoesNotGoOffBySpawning) {
    AddTemplate("Mine", {{"components",
                          {{{"type", "Explosion"},
                            {"Damage", 100},
                            {"DamageRadius", 3},
                            {"ExplodeOnSpawn", false},
                            {"Mode", "Trigger"},
                            {"HitLayerMask", 1 << TARGET_LAYER}}}}});
    Engine::SceneObject* mine = Engine::World::Current().System<Engine::ObjectPool>().Spawn(
        *Engine::Templates::Find("Mine"), {0, 0, 0}, Engine::Quaternion::Identity());
    auto& blast = *mine->GetComponent<Weapons::Explosion>();
    Health::Health& stepper = Victim({0.5f, 0, 0});
    Health::Health& bystander = Victim({-1.5f, 0, 0});
    Frames(2);
    EXPECT_FALSE(blast.Exploded());
    // The contact is reported by hand, so the test does not depend on physics producing it. The
    // stepper loses exactly 100: area damage alone would be about 83, and both together about 183.
    // The bystander at half the radius of 3 loses 50.
    blast.OnTriggerBegin(*stepper.Owner().GetComponent<Engine::Collider>());
    EXPECT_TRUE(blast.Exploded());
    EXPECT_NEAR(1000 - stepper.CurrentHealth(), 100, 1e-3f);   // the direct damage only
    EXPECT_NEAR(1000 - bystander.CurrentHealth(), 50, 1e-3f);  // the area damage
}
