/*
 * Times two physics workloads: a simulation step over mostly sleeping rigid bodies, and a batch of
 * raycasts against static boxes. Both benchmarks start from an emptied world with a fixed random
 * seed, build their scene before the timed loop, and empty the world again when done. The physics
 * system is fetched after that first reset, because it belongs to the current world.
 */
#include <array>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

using namespace Engine;

namespace {

SceneObject& StaticBox(Vector3 position, Vector3 size) {
    SceneObject& o = World::Current().CreateObject("static");
    o.Node().SetPosition(position);
    o.AddComponent<BoxCollider>()->SetSize(size);
    return o;
}

// The collider matches StaticBox, but the added RigidBody makes it move; the caller gets the body
// to put to sleep or throw.
RigidBody& Fragment(Vector3 position) {
    SceneObject& o = World::Current().CreateObject("fragment");
    o.Node().SetPosition(position);
    o.AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    return *o.AddComponent<RigidBody>();
}

// One physics step of a cell after a fight: 2,000 fragments at rest on the ground and 200
// thrown about in an arena of their own (re-thrown every second so they keep moving).
void BM_StepRestingAndMovingFragments(benchmark::State& state) {
    World::Reset();
    Random::InitState(7);
    PhysicsWorld& physics = World::Current().System<PhysicsWorld>();
    // Steps happen just where Simulate is called, so an iteration times exactly one 0.02 s step.
    physics.SetAutomaticStepping(false);
    StaticBox({0, -0.5f, 0}, {200, 1, 200});
    std::vector<RigidBody*> resting, moving;
    // A grid of 50 columns by 40 rows, 1.5 apart. The centre height 0.25 is half the box size, so
    // each box starts touching the ground's top at 0.
    for (int i = 0; i < 2000; ++i)
        resting.push_back(
            &Fragment({-45 + static_cast<float>(i % 50) * 1.5f, 0.25f, -45 + static_cast<float>(i / 50) * 1.5f}));
    for (int i = 0; i < 200; ++i)
        moving.push_back(&Fragment({60 + static_cast<float>(i % 10), 0.5f + static_cast<float>(i / 10) * 0.6f, 60}));
    // 150 steps of 0.02 s let 3 s pass, so the piles settle before timing.
    for (int i = 0; i < 150; ++i) physics.Simulate(0.02f);
    for (RigidBody* b : resting) b->Sleep();
    int step = 0;
    for (auto _ : state) {
        // 50 steps of 0.02 s make one second; the first iteration throws too, since step starts at
        // 0.
        if (step++ % 50 == 0)
            for (RigidBody* b : moving)
                b->SetVelocity({Random::Range(-3.0f, 3.0f), Random::Range(2.0f, 6.0f), Random::Range(-3.0f, 3.0f)});
        physics.Simulate(0.02f);
    }
    int asleep = 0;
    for (RigidBody* b : resting) asleep += b->IsSleeping();
    state.counters["resting_asleep"] = asleep;
    World::Reset();
}
BENCHMARK(BM_StepRestingAndMovingFragments)->Unit(benchmark::kMillisecond);

// 1,000 rays of up to 100 m through a city block of 500 buildings.
void BM_RayBatchCityBlock(benchmark::State& state) {
    World::Reset();
    Random::InitState(11);
    PhysicsWorld& physics = World::Current().System<PhysicsWorld>();
    StaticBox({0, -0.5f, 0}, {300, 1, 300});
    for (int x = 0; x < 25; ++x)
        for (int z = 0; z < 20; ++z) {
            const float h = Random::Range(4.0f, 30.0f);
            // Half the height as the centre puts the base on the ground; 7 wide on a pitch of 10
            // leaves streets of 3.
            StaticBox({-120 + static_cast<float>(x) * 10, h * 0.5f, -100 + static_cast<float>(z) * 10}, {7, h, 7});
        }
    struct Ray {
        Vector3 origin, direction;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < 1000; ++i) {
        const Vector3 origin{Random::Range(-120.0f, 120.0f), Random::Range(1.0f, 40.0f),
                             Random::Range(-100.0f, 100.0f)};
        const Vector3 dir{Random::Range(-1.0f, 1.0f), Random::Range(-0.6f, 0.2f), Random::Range(-1.0f, 1.0f)};
        rays.push_back({origin, dir});
    }
    int hits = 0;
    for (auto _ : state) {
        // Cleared per batch, so the counter describes one batch whatever the iteration count.
        hits = 0;
        RaycastHit hit;
        for (const Ray& r : rays) hits += physics.Raycast(r.origin, r.direction, hit, {.maxDistance = 100});
        benchmark::DoNotOptimize(hits);
    }
    // Out of 1,000 rays, so 640 hits read as 64 percent.
    state.counters["hit_percent"] = hits / 10.0;
    World::Reset();
}
BENCHMARK(BM_RayBatchCityBlock)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
