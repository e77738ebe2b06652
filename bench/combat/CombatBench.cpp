/*
 * Measures a combat-heavy frame and, separately, the physics step for a similar load without
 * combat code. Both benchmarks reset the world, seed the random generator and build the same kind
 * of city block, then call PhysicsWorld::Simulate themselves so that its time can be taken apart.
 * The combat one fires shells from a moving muzzle and spawns blasts through the object pool,
 * inside a game manager with a minimal director; the other throws plain trigger spheres. Results
 * are averages per frame in the counters, beside the benchmark's own time.
 */
#include <chrono>
#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/content/Templates.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/ObjectPool.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Combat/Weapons/Weapon.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Gameplay/IGameplayManager.h"

using namespace Engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int SCENERY_LAYER = 9;
constexpr int TARGET_LAYER = 0;
// Bits 9 and 0, so the mask is 512 + 1 = 513: shells and blasts are given both scenery and crates
// to hit.
constexpr unsigned HIT_MASK = (1u << SCENERY_LAYER) | (1u << TARGET_LAYER);
constexpr int PROJECTILES_IN_FLIGHT = 300;
constexpr int FRAMES_PER_EXPLOSION = 5;  // ten a second at 50 frames a second
constexpr float DT = 0.02f;

// The level director's part that combat reaches: the spawn parent; no fragment storage.
class BenchDirector : public Component, public KorVane::Gameplay::IGameplayManager {
public:
    void LoadLevel(int) override {}
    void RestartLevel() override {}
    SceneNode* GetSpawnParent() override { return &Node(); }
    KorVane::Combat::Fragments::FragmentsStorage* GetFragmentsParent(Collider&) override { return nullptr; }
    void PauseGameplayRequested() override {}
    KorVane::Helpers::SharedParticleSystem* GetSharedParticleSystem(int) override { return nullptr; }
};

// A game manager with a registered director, as in a level, its data in a scratch folder.
struct LevelContext {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "brakmor-bench-combat";
    LevelContext() {
        // Clears what an interrupted earlier run may have left, and the path is set before the
        // game manager exists so that it starts on the empty folder.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Application::SetPersistentDataPath(folder.string());
        World& world = World::Current();
        auto* manager = world.CreateObject("GameManager").AddComponent<KorVane::Gameplay::GameManager>();
        manager->RegisterGameplayManager(*world.CreateObject("Director").AddComponent<BenchDirector>());
    }
    ~LevelContext() { std::filesystem::remove_all(folder); }
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A city block: 500 static boxes of varied height on a ground plane, 100 crates with
// health between them.
void BuildBlock(bool withHealth) {
    World& world = World::Current();
    SceneObject& ground = world.CreateObject("Ground");
    ground.SetLayer(SCENERY_LAYER);
    // The box is 1 high and centred at -0.5, so its top lies at y = 0, where the buildings stand.
    ground.Node().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>()->SetSize({400, 1, 400});
    for (int i = 0; i < 500; ++i) {
        SceneObject& box = world.CreateObject("Building");
        box.SetLayer(SCENERY_LAYER);
        const float height = Random::Range(3.0f, 12.0f);
        // 25 columns by 20 rows, 8 apart: x runs from -100 to 92 and z from -80 to 72. Box 30 is
        // column 5, row 1, at x -60, z -72. Half the height as y puts its foot on the ground.
        box.Node().SetPosition(
            {-100 + static_cast<float>(i % 25) * 8, height / 2, -80 + static_cast<float>(i / 25) * 8});
        box.AddComponent<BoxCollider>()->SetSize({4, height, 4});
    }
    for (int i = 0; i < 100; ++i) {
        SceneObject& crate = world.CreateObject("Crate");
        crate.SetLayer(TARGET_LAYER);
        // Four rows of 25, shifted by 4 from the buildings' grid, so a crate at x -96 sits in the
        // gap between boxes that reach to -98 and start again at -94.
        crate.Node().SetPosition({-96 + static_cast<float>(i % 25) * 8, 0.5f, -76 + static_cast<float>(i / 25) * 32});
        crate.AddComponent<BoxCollider>();
        crate.AddComponent<RigidBody>()->SetMass(50);
        // So high that shells of 5 and blasts of 40 damage should not wear a crate down during the
        // run, which keeps the load steady.
        if (withHealth) crate.AddComponent<KorVane::Combat::Health::Health>()->MaxHealth = 1e9f;
    }
}

void AddTemplates() {
    nlohmann::json shell = {{"name", "BenchShell"},
                            {"components",
                             {{{"type", "RigidBody"}, {"UseGravity", false}},
                              {{"type", "SphereCollider"}, {"Radius", 0.15}, {"IsTrigger", true}},
                              {{"type", "Projectile"},
                               {"Velocity", 60},
                               {"MaxLifeTime", 3},
                               {"Damage", 5},
                               {"ExplosionForce", 30},
                               {"HitLayerMask", HIT_MASK}}}}};
    Templates::Add("BenchShell", shell);
    nlohmann::json blast = {{"name", "BenchBlast"},
                            {"components",
                             {{{"type", "Explosion"},
                               {"Damage", 40},
                               {"DamageRadius", 6},
                               {"ExplosionForce", 800},
                               {"HitLayerMask", HIT_MASK}},
                              {{"type", "PooledEffect"}, {"Lifetime", 0.5}}}}};
    Templates::Add("BenchBlast", blast);
}

// Muzzles start at y 20 or more, clear of the tallest possible building at 12.
Vector3 RandomMuzzle() {
    return {Random::Range(-100.0f, 100.0f), Random::Range(20.0f, 30.0f), Random::Range(-90.0f, 80.0f)};
}

// 300 projectiles in flight over the block and ten explosions a second. "ours_ms" is the
// frame without the physics step: weapons firing, projectiles' steps, delayed removals and
// explosions; "physics_ms" is the step, including the dispatch of contacts into the
// projectiles' hit handling (compare with BM_PhysicsOnlySameBlock for Bullet alone).
void BM_CombatFrame(benchmark::State& state) {
    World::Reset();
    Random::InitState(3);
    World& world = World::Current();
    PhysicsWorld& physics = world.System<PhysicsWorld>();
    // With automatic stepping off, world.Step leaves physics alone and the explicit Simulate call
    // is the one step per frame.
    physics.SetAutomaticStepping(false);
    LevelContext level;
    BuildBlock(true);
    AddTemplates();
    SceneObject& gunObject = world.CreateObject("Gun");
    // The gun stays inactive until its muzzle, projectile and heat are set, so it is never active
    // half configured.
    gunObject.SetActive(false);
    auto* gun = gunObject.AddComponent<KorVane::Combat::Weapons::Weapon>();
    SceneObject& muzzle = world.CreateObject("Muzzle", &gunObject.Node());
    gun->MuzzlePositions.emplace_back(&muzzle);
    gun->Projectile = {Templates::Find("BenchShell"), "BenchShell"};
    gun->HeatValue = 0;
    gunObject.SetActive(true);
    const Template& blast = *Templates::Find("BenchBlast");
    ObjectPool& pool = World::Current().System<ObjectPool>();
    const Template& shell = *Templates::Find("BenchShell");

    auto frame = [&](long index, double* ours, double* step) {
        const auto t0 = Clock::now();
        // The count is read once and then raised per shot: with 296 shells in flight, four shots
        // are fired to get back to 300.
        for (int n = pool.SpawnedCount(&shell); n < PROJECTILES_IN_FLIGHT; ++n) {
            muzzle.Node().SetPosition(RandomMuzzle());
            muzzle.Node().SetRotation(Quaternion::Euler(Random::Range(20.0f, 70.0f), Random::Range(0.0f, 360.0f), 0));
            gun->FireProjectile(muzzle.Node());
        }
        if (index % FRAMES_PER_EXPLOSION == 0)
            pool.Spawn(blast, {Random::Range(-100.0f, 100.0f), 1, Random::Range(-80.0f, 80.0f)},
                       Quaternion::Identity());
        world.Step(DT);
        const auto t1 = Clock::now();
        physics.Simulate(DT);
        const auto t2 = Clock::now();
        // Null pointers mark warm-up frames, whose times are thrown away.
        if (ours) *ours += Ms(t1 - t0);
        if (step) *step += Ms(t2 - t1);
    };
    long index = 0;
    for (; index < 100; ++index) frame(index, nullptr, nullptr);  // fill the pools and the sky
    double ours = 0, step = 0;
    long frames = 0;
    for (auto _ : state) {
        frame(index++, &ours, &step);
        ++frames;
    }
    state.counters["ours_ms"] = ours / static_cast<double>(frames);
    state.counters["physics_ms"] = step / static_cast<double>(frames);
    state.counters["in_flight"] = pool.SpawnedCount(&shell);
    // The world goes first, since the gun in it holds a pointer to a template that Clear drops.
    World::Reset();
    Templates::Clear();
}
BENCHMARK(BM_CombatFrame)->Unit(benchmark::kMillisecond);

// The same block with 300 plain bodies flying through it, re-thrown when they leave it: what
// the physics step costs without any combat code.
void BM_PhysicsOnlySameBlock(benchmark::State& state) {
    World::Reset();
    // The same seed as in BM_CombatFrame, set before BuildBlock draws the building heights, so
    // each run gets a repeatable block.
    Random::InitState(3);
    World& world = World::Current();
    PhysicsWorld& physics = world.System<PhysicsWorld>();
    physics.SetAutomaticStepping(false);
    BuildBlock(false);
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < PROJECTILES_IN_FLIGHT; ++i) {
        SceneObject& o = world.CreateObject("Body");
        o.Node().SetPosition(RandomMuzzle());
        auto* sphere = o.AddComponent<SphereCollider>();
        sphere->SetRadius(0.15f);
        // Radius, trigger flag, missing gravity and the speed of 60 below match BenchShell, so the
        // two physics times can be compared.
        sphere->SetTrigger(true);
        auto* body = o.AddComponent<RigidBody>();
        body->SetUseGravity(false);
        bodies.push_back(body);
    }
    auto rethrow = [](RigidBody& body) {
        body.SetPosition(RandomMuzzle());
        body.SetVelocity(Quaternion::Euler(Random::Range(20.0f, 70.0f), Random::Range(0.0f, 360.0f), 0) *
                         Vector3{0, 0, 60});
    };
    for (RigidBody* b : bodies) rethrow(*b);
    double step = 0;
    long frames = 0;
    for (auto _ : state) {
        // Rethrowing happens before t0, so it stays out of physics_ms, though the benchmark's own
        // time includes it. A body below 0.5 has nearly reached the ground and starts again from a
        // new muzzle point.
        for (RigidBody* b : bodies)
            if (b->Position().y < 0.5f) rethrow(*b);
        const auto t0 = Clock::now();
        physics.Simulate(DT);
        step += Ms(Clock::now() - t0);
        ++frames;
    }
    state.counters["physics_ms"] = step / static_cast<double>(frames);
    World::Reset();
}
BENCHMARK(BM_PhysicsOnlySameBlock)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
