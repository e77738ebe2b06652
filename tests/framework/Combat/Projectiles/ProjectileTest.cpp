/*
 * Checks what attacks and projectiles do when they touch something: which contacts count, who
 * takes the damage, what is reported to the weapon, and how building pieces break loose. Most
 * tests call the trigger or contact handlers directly, so no physics step is needed and the hit is
 * exact. Tests about travel distance, lifetime and real flight spawn a template from the pool and
 * step frames instead. Tests on fragments add a director and a storage where a piece needs a place
 * to go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/Combat/Fragments/CombinedMeshChunksManager.h"
#include "framework/Combat/Fragments/FragParent.h"
#include "framework/Combat/Fragments/FragmentsStorage.h"
#include "framework/Combat/Health/Attack.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Combat/Health/ImpactProperties.h"
#include "framework/Combat/Projectiles/Bullet.h"
#include "framework/Combat/Projectiles/ClusterProjectile.h"
#include "framework/Combat/Projectiles/IProjectileWeapon.h"
#include "framework/Combat/Projectiles/Projectile.h"
#include "framework/Helpers/Constants.h"
#include "tests/framework/Combat/Fixture/CombatFixture.h"

using namespace KorVane::Combat;
using Engine::Vector3;
using Health::AttackMode;

namespace {

constexpr int TARGET_LAYER = 3;

// Records what the weapon is told, and the state of the projectile at that moment.
class RecordingWeapon : public Engine::Component, public Projectiles::IProjectileWeapon {
public:
    // The square of 12, the attack distance that the falloff test counts with.
    float sqrAttackDistance = 144;
    std::vector<std::string>* log = nullptr;
    // Starts as true, so a false value proves that the report came and found the projectile
    // inactive.
    bool projectileActiveAtReport = true;
    Vector3 reportedPoint;
    Engine::SceneObject* reportedObject = nullptr;
    bool reportedExplosion = false;

    float SqrAttackDistance() const override { return sqrAttackDistance; }
    // With this false the zeros below are not taken as damage: a hit reported here still does its
    // usual 10.
    bool UsesModifiers() const override { return false; }
    float ModifiedDamage() const override { return 0; }
    float ModifiedDamageRadius() const override { return 0; }
    float ModifiedExplosionForce() const override { return 0; }
    void ProjectileHit(Projectiles::Projectile& p, Vector3 point, Engine::SceneObject* object,
                       bool explosion) override {
        if (log) log->push_back("weapon");
        // The state is copied during the call, because the order of going back and reporting is
        // what the test is after.
        projectileActiveAtReport = p.Owner().ActiveInHierarchy();
        reportedPoint = point;
        reportedObject = object;
        reportedExplosion = explosion;
    }
};

class ProjectileTest : public KorVane::Tests::CombatTest {
protected:
    // The body and the collider are added before the shot component, so they are already there
    // when it joins. No frame runs here, so a shot placed on a target does not hit by itself.
    template <class T>
    T& Make(Vector3 position, Vector3 euler = {}) {
        auto& object = world.CreateObject("Shot");
        object.Node().SetPosition(position);
        object.Node().SetEulerAngles(euler);
        object.AddComponent<Engine::RigidBody>()->SetUseGravity(false);
        object.AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
        T* shot = object.AddComponent<T>();
        shot->HitLayerMask = 1u << TARGET_LAYER;
        return *shot;
    }
    static Engine::Contact ContactWith(Engine::Collider& other, Vector3 point) {
        Engine::Contact c;
        c.collider = &other;
        // Null when the target has no body, as with Target below; the damage then has to be found
        // through the collider's own object.
        c.body = other.AttachedRigidBody();
        c.pointCount = 1;
        c.points[0].point = point;
        return c;
    }
    Engine::Collider& Target(Vector3 position = {0, 0, 5}) {
        return *Box("Target", position, TARGET_LAYER).GetComponent<Engine::Collider>();
    }
};

}  // namespace

TEST_F(ProjectileTest, ContactFiltersByKindAndMode) {
    struct Case {
        bool projectile;
        AttackMode mode;
        bool trigger, collision;
    };
    // A plain Attack obeys its mode strictly, so None shuts out both ways. A projectile treats
    // None as both ways, and for the other modes it matches the Attack.
    const Case cases[] = {
        {false, AttackMode::None, false, false},    {false, AttackMode::Trigger, true, false},
        {false, AttackMode::Collider, false, true}, {false, AttackMode::Both, true, true},
        {true, AttackMode::None, true, true},       {true, AttackMode::Trigger, true, false},
        {true, AttackMode::Collider, false, true},  {true, AttackMode::Both, true, true},
    };
    Engine::Collider& target = Target();
    for (const Case& c : cases) {
        // A new attack is made for each way of touching, because Hit stays set after the first one
        // and would spoil the next check.
        for (bool viaTrigger : {true, false}) {
            Health::Attack* attack = nullptr;
            if (c.projectile) {
                attack = &Make<Projectiles::Projectile>({0, 0, 0});
            } else {
                attack = world.CreateObject("Attack").AddComponent<Health::Attack>();
                attack->HitLayerMask = 1u << TARGET_LAYER;
            }
            attack->Mode = c.mode;
            if (viaTrigger)
                attack->OnTriggerBegin(target);
            else
                attack->OnContactBegin(ContactWith(target, {0, 0, 4.5f}));
            EXPECT_EQ(attack->Hit(), viaTrigger ? c.trigger : c.collision)
                << (c.projectile ? "projectile" : "attack") << " mode " << static_cast<int>(c.mode)
                << (viaTrigger ? " trigger" : " collision");
        }
    }
}

TEST_F(ProjectileTest, OtherLayersAndSecondContactsAreIgnored) {
    auto& shot = Make<Projectiles::Projectile>({0, 0, 0});
    // The wall is on layer 4 while the mask has just the bit of layer 3, so the touch neither
    // marks the shot as used nor costs health.
    auto* health = Box("Wall", {0, 0, 3}, TARGET_LAYER + 1).AddComponent<Health::Health>();
    shot.OnTriggerBegin(*health->Owner().GetComponent<Engine::Collider>());
    EXPECT_FALSE(shot.Hit());
    EXPECT_EQ(health->CurrentHealth(), 100);

    auto& second = Make<Projectiles::Projectile>({0, 0, 0});
    auto* victim = Target().Owner().AddComponent<Health::Health>();
    second.OnTriggerBegin(*victim->Owner().GetComponent<Engine::Collider>());
    // The repeat must do nothing: 100 - 10 = 90, where counting both would give 80.
    second.OnTriggerBegin(*victim->Owner().GetComponent<Engine::Collider>());
    EXPECT_FLOAT_EQ(victim->CurrentHealth(), 90);
}

TEST_F(ProjectileTest, HitIsReportedAfterTheProjectileWentBackWithTheSameValues) {
    AddTemplate("Blast", {{"components", {{{"type", "Explosion"}}}}});
    std::vector<std::string> log;
    auto* weapon = world.CreateObject("Gun").AddComponent<RecordingWeapon>();
    weapon->log = &log;
    auto& shot = Make<Projectiles::Projectile>({0, 0, 0});
    shot.ImpactEffect = Ref("Blast");
    shot.Mode = AttackMode::Collider;
    // The effect was assigned after the component had been made, so OnCreate is run again by hand.
    shot.OnCreate();  // notes that the effect is an explosion
    shot.Weapon = weapon;
    shot.OnCollision.Subscribe([&] { log.push_back("collision"); });
    Engine::Collider& target = Target();
    auto* health = target.Owner().AddComponent<Health::Health>();
    health->OnDamaged.Subscribe([&](float) { log.push_back("damage"); });

    // The target is damaged first, then listeners hear of the collision, and the weapon comes
    // last. By then the projectile is inactive, so the point and object have to be handed over as
    // they were at the contact.
    shot.OnContactBegin(ContactWith(target, {0, 0, 4.5f}));
    EXPECT_EQ(log, (std::vector<std::string>{"damage", "collision", "weapon"}));
    EXPECT_FALSE(weapon->projectileActiveAtReport);
    EXPECT_EQ(weapon->reportedPoint, (Vector3{0, 0, 4.5f}));
    EXPECT_EQ(weapon->reportedObject, &target.Owner());
    EXPECT_TRUE(weapon->reportedExplosion);
}

TEST_F(ProjectileTest, OwnSoundsOfTheTargetMuteTheProjectileButNotItsEffect) {
    AddTemplate("Sparks", {});
    Engine::Collider& target = Target();
    auto* impact = target.Owner().AddComponent<Health::ImpactProperties>();
    // This flag silences the shot but leaves its effect alone, so one Sparks object appears.
    // UseOwnAnimation, set further down, holds the effect back, and the count stays at 1 after the
    // second shot.
    impact->UseOwnSounds = true;
    auto& shot = Make<Projectiles::Projectile>({0, 0, 0});
    shot.ImpactEffect = Ref("Sparks");
    shot.OnTriggerBegin(target);
    EXPECT_EQ(Engine::World::Current().System<Engine::ObjectPool>().SpawnedCount(Engine::Templates::Find("Sparks")), 1);
    impact->UseOwnAnimation = true;
    auto& second = Make<Projectiles::Projectile>({0, 0, 0});
    second.ImpactEffect = Ref("Sparks");
    second.OnTriggerBegin(target);
    EXPECT_EQ(Engine::World::Current().System<Engine::ObjectPool>().SpawnedCount(Engine::Templates::Find("Sparks")), 1);
}

TEST_F(ProjectileTest, DamageFallsBackToTheObjectOfTheAttachedBody) {
    auto& vehicle = world.CreateObject("Vehicle");
    vehicle.Node().SetPosition({0, 0, 5});
    // The wheel has a collider but no health and no body of its own, so its attached body is the
    // vehicle's, and the damage goes to the health on that body's object.
    vehicle.AddComponent<Engine::RigidBody>()->SetKinematic(true);
    auto* health = vehicle.AddComponent<Health::Health>();
    auto& wheel = world.CreateObject("Wheel", &vehicle.Node());
    wheel.SetLayer(TARGET_LAYER);
    auto* collider = wheel.AddComponent<Engine::BoxCollider>();
    Make<Projectiles::Projectile>({0, 0, 0}).OnTriggerBegin(*collider);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 90);
}

// A vehicle's or structure's model carries its collider on a child with no body: hits, contacts
// and blasts on it reach the health of the object above.
TEST_F(ProjectileTest, AColliderOnNoBodyDamagesTheNearestObjectAboveWithAHealth) {
    auto& vehicle = world.CreateObject("Vehicle");
    vehicle.Node().SetPosition({0, 0, 5});
    auto* health = vehicle.AddComponent<Health::Health>();
    auto& model = world.CreateObject("LivingModel", &vehicle.Node());
    auto& part = world.CreateObject("Part", &model.Node());
    part.SetLayer(TARGET_LAYER);
    // Nothing here has a body, so the search climbs from Part past LivingModel to Vehicle, two
    // steps up.
    auto* collider = part.AddComponent<Engine::BoxCollider>();
    Make<Projectiles::Projectile>({0, 0, 0}).OnTriggerBegin(*collider);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 90);
    // A new shot, since the first is used up. It takes the contact path, which must find the same
    // health as the trigger path.
    auto& second = Make<Projectiles::Projectile>({0, 0, 0});
    second.Mode = AttackMode::Collider;
    second.OnContactBegin(ContactWith(*collider, {0, 0, 4.5f}));
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 80);
    auto* blast = world.CreateObject("Blast").AddComponent<Health::Attack>();
    blast->HitLayerMask = 1u << TARGET_LAYER;
    blast->DamageRadius = 3;
    world.Step(0.02f);  // the collider joins the physics world
    // The blast is 1 unit from the vehicle's position and reaches 3. The check asks just for some
    // loss, as the amount falls with distance.
    blast->Explode({0, 0, 4});
    EXPECT_LT(health->CurrentHealth(), 80);
}

// Shots leave the muzzle inside the shooter's own collider: the one who fired is never hit,
// anyone else is.
TEST_F(ProjectileTest, AShotNeverHitsTheOneWhoseWeaponFiredIt) {
    // The gunship is on the layer the shots are allowed to hit, so the mask does not protect it;
    // it is known as the shooter because the gun sits two levels below it.
    auto& gunship = Box("Gunship", {0, 0, 0}, TARGET_LAYER);
    auto* own = gunship.AddComponent<Health::Health>();
    auto& holder = world.CreateObject("WeaponsHolder", &gunship.Node());
    auto* gun = world.CreateObject("Gun", &holder.Node()).AddComponent<RecordingWeapon>();
    Engine::Collider& target = Target();
    auto* other = target.Owner().AddComponent<Health::Health>();
    for (bool viaTrigger : {true, false}) {
        auto& shot = Make<Projectiles::Projectile>({0, 0, 0});
        shot.Mode = AttackMode::Both;
        shot.Weapon = gun;
        Engine::Collider& hull = *gunship.GetComponent<Engine::Collider>();
        // Touching the shooter's hull must not use up the shot: the same one goes on to hit the
        // target on the next lines.
        viaTrigger ? shot.OnTriggerBegin(hull) : shot.OnContactBegin(ContactWith(hull, {0, 0, 0.5f}));
        EXPECT_FALSE(shot.Hit());
        viaTrigger ? shot.OnTriggerBegin(target) : shot.OnContactBegin(ContactWith(target, {0, 0, 4.5f}));
        EXPECT_TRUE(shot.Hit());
    }
    EXPECT_FLOAT_EQ(own->CurrentHealth(), 100);
    // One hit by trigger and one by contact, 10 points each.
    EXPECT_FLOAT_EQ(other->CurrentHealth(), 80);
}

TEST_F(ProjectileTest, WithoutWeaponOrDirectorTheHitStillCounts) {
    Engine::Collider& target = Target();
    auto* health = target.Owner().AddComponent<Health::Health>();
    auto& bullet = Make<Projectiles::Bullet>({0, 0, 0});
    // Notes the starting point at the origin, so the move below counts as 100 units of flight.
    bullet.OnSpawned();
    bullet.Node().SetPosition({0, 0, 100});  // far beyond any attack distance
    bullet.OnTriggerBegin(target);
    EXPECT_TRUE(bullet.Hit());
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 90);  // no weapon: full damage
}

TEST_F(ProjectileTest, BulletDamageFallsOffStepwiseBeyondTheAttackDistance) {
    struct Case {
        float distance, damage;
    };
    // Range 25 x 5 = 125; attack distance 12.
    const Case cases[] = {{0, 10}, {12, 10}, {12.5f, 9}, {75, 4}, {125, 10}, {130, 10}};
    auto* weapon = world.CreateObject("Gun").AddComponent<RecordingWeapon>();
    auto& bullet = Make<Projectiles::Bullet>({0, 0, 0});
    for (const Case& c : cases) {
        // Every row gets its own target with 1000 health, so the loss is read from a full value
        // and no row can kill. OnCreate is run again to fill up to the new maximum.
        auto* health = Target({0, 50, 0}).Owner().AddComponent<Health::Health>();
        health->MaxHealth = 1000;
        health->OnCreate();
        bullet.Node().SetPosition({0, 0, 0});
        // Spawned at the origin and moved afterwards, so the row's distance is the distance flown.
        // The weapon is given after each respawn, so it is in place whatever the respawn resets.
        bullet.OnSpawned();
        bullet.Weapon = weapon;
        bullet.Node().SetPosition({0, 0, c.distance});
        // Called directly and not through a contact, so the same bullet can be used for every row.
        bullet.CauseDamage(health->Owner());
        // At and past the range the damage is 0 or less and refused.
        const float expected = c.distance >= 125 ? 0 : c.damage;
        EXPECT_NEAR(1000 - health->CurrentHealth(), expected, 1e-3f) << c.distance;
    }
}

// A shot with a travel distance starts with its collider off, so that it cannot hit anything right
// at the muzzle. Going back to the pool must switch it off again, or the next spawn would start
// with it on.
TEST_F(ProjectileTest, ColliderWakesOnlyPastTheTravelDistance) {
    AddTemplate("Shell", {{"components",
                           {{{"type", "RigidBody"}, {"UseGravity", false}},
                            {{"type", "SphereCollider"}, {"Radius", 0.1}},
                            {{"type", "Projectile"}, {"TravelDistanceBeforeActivatingCollider", 1.0}}}}});
    Engine::SceneObject* spawned = Engine::World::Current().System<Engine::ObjectPool>().Spawn(
        *Engine::Templates::Find("Shell"), {0, 0, 0}, Engine::Quaternion::Identity());
    ASSERT_NE(spawned, nullptr);
    auto* collider = spawned->GetComponent<Engine::Collider>();
    EXPECT_FALSE(collider->Enabled());
    // 0.5 units per step; the hook sees the position of the step before.
    Frames(3);
    EXPECT_FALSE(collider->Enabled());  // exactly 1 unit is not past it
    // The first three hooks saw 0, 0.5 and 1 unit; the fourth sees 1.5, which is past the limit.
    Frames(1);
    EXPECT_TRUE(collider->Enabled());
    Engine::World::Current().System<Engine::ObjectPool>().Despawn(*spawned);
    EXPECT_FALSE(collider->Enabled());
}

// The cluster meets nothing on its way, so the burst can come from the lifetime alone.
TEST_F(ProjectileTest, ClusterBurstsWhenItsLifetimeRunsOut) {
    AddTemplate("Bomblet", {{"components",
                             {{{"type", "RigidBody"}, {"UseGravity", false}},
                              {{"type", "SphereCollider"}, {"Radius", 0.1}},
                              {{"type", "Projectile"}}}}});
    AddTemplate("Cluster",
                {{"components",
                  {{{"type", "RigidBody"}, {"UseGravity", false}},
                   {{"type", "SphereCollider"}, {"Radius", 0.1}},
                   {{"type", "ClusterProjectile"}, {"MaxLifeTime", 0.1}, {"ClusterProjectiles", "Bomblet"}}}}});
    auto& pool = Engine::World::Current().System<Engine::ObjectPool>();
    Engine::SceneObject* cluster =
        pool.Spawn(*Engine::Templates::Find("Cluster"), {0, 20, 0}, Engine::Quaternion::Identity());
    ASSERT_NE(cluster, nullptr);
    // Four frames are 0.08 s, within the lifetime of 0.1 s. Three more make 0.14 s, past it, and
    // the exact frame of the burst is left open.
    Frames(4);
    EXPECT_TRUE(pool.IsSpawned(*cluster));
    EXPECT_EQ(pool.SpawnedCount(Engine::Templates::Find("Bomblet")), 0);
    Frames(3);
    EXPECT_FALSE(pool.IsSpawned(*cluster));
    // The cluster itself is back in the pool and eight bomblets have taken its place.
    EXPECT_EQ(pool.SpawnedCount(Engine::Templates::Find("Bomblet")), 8);
}

TEST_F(ProjectileTest, FragmentIsBrokenLooseIntoTheStorageAndItsParentKeepsAPositiveMass) {
    KorVane::Tests::CombatDirector& director = AddDirector();
    auto* storage = world.CreateObject("Storage").AddComponent<Fragments::FragmentsStorage>();
    // The shot reaches this storage through the game manager and the director, so the piece ends
    // up under it and not at the top of the scene.
    director.storage = storage;
    auto& building = world.CreateObject("Building");
    auto* parentBody = building.AddComponent<Engine::RigidBody>();
    parentBody->SetKinematic(true);
    // Far lighter than the piece about to leave: taking 1000 off 5 would give -995, and the parent
    // must still end up with a mass above 0.
    parentBody->SetMass(5);
    auto& piece = world.CreateObject("Piece", &building.Node());
    piece.Node().SetPosition({0, 0, 5});
    piece.SetLayer(KorVane::Helpers::Constants::FRAGMENTS_LAYER);
    auto* collider = piece.AddComponent<Engine::BoxCollider>();

    auto& shot = Make<Projectiles::Projectile>({0, 0, 0});
    // Shots made by the fixture see just the target layer, so the fragments layer has to be set
    // here.
    shot.HitLayerMask = 1u << KorVane::Helpers::Constants::FRAGMENTS_LAYER;
    std::vector<Engine::Collider*> activated;
    shot.OnActivateFragment.Subscribe([&](Engine::Collider& c) { activated.push_back(&c); });
    shot.OnTriggerBegin(*collider);

    EXPECT_EQ(piece.Node().Parent(), &storage->Node());
    // The piece leaves the fragments layer as it breaks loose.
    EXPECT_EQ(piece.Layer(), KorVane::Helpers::Constants::DYNAMIC_ENVIRONMENT_LAYER);
    auto* body = piece.GetComponent<Engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->Mass(), 1000);  // a unit box of the default density
    EXPECT_GT(parentBody->Mass(), 0);
    // Losing a piece also frees the parent's body, which was held kinematic until now.
    EXPECT_FALSE(parentBody->IsKinematic());
    EXPECT_EQ(activated, std::vector<Engine::Collider*>{collider});
}

// A pre-broken building: the static pieces still standing go to the merger when the intact model
// gives way, the piece shot loose does not (merged while it falls, it would hang where it was).
TEST_F(ProjectileTest, APieceShotLooseIsNoLongerStaticSceneryForTheMerger) {
    KorVane::Tests::CombatDirector& director = AddDirector();
    director.storage = world.CreateObject("Storage").AddComponent<Fragments::FragmentsStorage>();
    const auto cube = Engine::MeshBuilder::Box({1, 1, 1});
    auto& building = world.CreateObject("Building");
    building.AddComponent<Engine::MeshFilter>()->SharedMesh = cube;
    auto* intact = building.AddComponent<Engine::MeshRenderer>();
    std::vector<Engine::SceneObject*> pieces;
    for (float x : {0.0f, 3.0f}) {
        auto& piece = world.CreateObject("Piece", &building.Node());
        piece.Node().SetPosition({x, 0, 5});
        piece.SetLayer(KorVane::Helpers::Constants::FRAGMENTS_LAYER);
        piece.SetStatic(true);
        piece.AddComponent<Engine::MeshFilter>()->SharedMesh = cube;
        piece.AddComponent<Engine::MeshRenderer>();
        piece.AddComponent<Engine::BoxCollider>();
        pieces.push_back(&piece);
    }
    // Added last, when the pieces are in place and marked static. It shows the intact model and
    // hides the renderers of the pieces until the building is hit.
    building.AddComponent<Fragments::FragParent>();
    ASSERT_TRUE(intact->Enabled());
    ASSERT_FALSE(pieces[0]->GetComponent<Engine::MeshRenderer>()->Enabled());

    auto& shot = Make<Projectiles::Projectile>({0, 0, 0});
    shot.HitLayerMask = 1u << KorVane::Helpers::Constants::FRAGMENTS_LAYER;
    shot.OnTriggerBegin(*pieces[0]->GetComponent<Engine::BoxCollider>());

    // One hit on a piece switches the whole building from the intact model to its pieces.
    EXPECT_FALSE(intact->Enabled());
    EXPECT_FALSE(pieces[0]->IsStatic());
    auto* merger = Fragments::CombinedMeshChunksManager::Instance();
    ASSERT_NE(merger, nullptr);
    std::vector<Engine::SceneObject*> pending;
    // Each piece is looked up in the grid item at its position and compared by identity, so it
    // does not matter whether the two share an item. Just the piece still standing may turn up.
    for (Engine::SceneObject* piece : pieces)
        for (const auto& ref : merger->GridItemAt(piece->Node().Position())->Fragments())
            if (ref.Get() == piece) pending.push_back(piece);
    EXPECT_EQ(pending, std::vector<Engine::SceneObject*>{pieces[1]});
}

// With no game manager there is no storage to move to, so the piece is detached to the top of the
// scene. It still has to get a body, with a mass above 0 even though its flat box has no volume.
TEST_F(ProjectileTest, FragmentWithoutAnyDirectorStillBreaksLoose) {
    auto& building = world.CreateObject("Building");
    auto& piece = world.CreateObject("Piece", &building.Node());
    piece.SetLayer(KorVane::Helpers::Constants::FRAGMENTS_LAYER);
    auto* collider = piece.AddComponent<Engine::BoxCollider>();
    collider->SetSize({1, 0, 1});  // flat: no volume, yet a body of mass 0 would be static
    auto& shot = Make<Projectiles::Projectile>({0, 0, 0});
    shot.HitLayerMask = 1u << KorVane::Helpers::Constants::FRAGMENTS_LAYER;
    shot.OnTriggerBegin(*collider);
    EXPECT_TRUE(shot.Hit());
    EXPECT_EQ(piece.Node().Parent(), nullptr);
    ASSERT_NE(piece.GetComponent<Engine::RigidBody>(), nullptr);
    EXPECT_GT(piece.GetComponent<Engine::RigidBody>()->Mass(), 0);
}

// Runs the whole path with real physics: spawn, flight, touch, damage and return to the pool, once
// with a trigger collider and once with a solid one. The mode is None, which a projectile accepts
// both ways, so both rounds must count.
TEST_F(ProjectileTest, AFlyingProjectileHitsStaticScenery) {
    for (bool trigger : {true, false}) {
        AddTemplate(
            "Slug",
            {{"components",
              {{{"type", "RigidBody"}, {"UseGravity", false}},
               {{"type", "SphereCollider"}, {"Radius", 0.15}, {"IsTrigger", trigger}},
               {{"type", "Projectile"}, {"Mode", "None"}, {"Velocity", 30}, {"HitLayerMask", 1 << TARGET_LAYER}}}}});
        // The wall has no body. Its near face is at 5.5, and the shot covers 30 x 0.02 = 0.6 units
        // a frame, so it arrives after about nine of the 30 frames.
        auto& wall = Box("Wall", {0, 0, 6}, TARGET_LAYER);
        auto* health = wall.AddComponent<KorVane::Combat::Health::Health>();
        Engine::SceneObject* shot = Engine::World::Current().System<Engine::ObjectPool>().Spawn(
            *Engine::Templates::Find("Slug"), {0, 0, 0}, Engine::Quaternion::Identity());
        Frames(30);
        EXPECT_FALSE(Engine::World::Current().System<Engine::ObjectPool>().IsSpawned(*shot)) << "trigger " << trigger;
        // Exactly one hit of 10, so the many frames after the touch must not add another.
        EXPECT_FLOAT_EQ(health->CurrentHealth(), 90) << "trigger " << trigger;
        // The extra frame lets the wall go before the next round puts a new one in the same place.
        world.Destroy(wall);
        Frames(1);
    }
}
