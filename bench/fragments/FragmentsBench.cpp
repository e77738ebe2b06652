/*
 * Times a frame of a fragment storage under a steady load and splits it into the world step and
 * the physics step. The benchmark resets and seeds the world, lays the ground, fills the storage,
 * then lets everything settle before it measures. Warm-up and measured frames go through the same
 * lambda, which steps the world first and the physics second and throws the tumbling fragments up
 * again at intervals.
 */
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "framework/Combat/Fragments/FragmentProps.h"
#include "framework/Combat/Fragments/FragmentsStorage.h"
#include "framework/Helpers/Constants.h"

using namespace Engine;
using namespace KorVane::Combat::Fragments;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int RESTING = 2000;
constexpr int MOVING = 200;
constexpr float DT = 0.02f;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Activation comes last because it takes the body, which by then has its collider and mass.
FragmentProps& Fragment(FragmentsStorage& storage, Vector3 at) {
    SceneObject& o = World::Current().CreateObject("Fragment", &storage.Node());
    o.SetLayer(KorVane::Helpers::Constants::FRAGMENTS_LAYER);
    o.Node().SetPosition(at);
    o.AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    auto* props = o.AddComponent<FragmentProps>();
    auto* body = o.AddComponent<RigidBody>();
    body->SetMass(20);
    props->Activate(*body, &storage);
    return *props;
}

// Weak handles: a fragment that froze has lost its body.
void Kick(const std::vector<Ref<RigidBody>>& bodies) {
    for (const Ref<RigidBody>& ref : bodies) {
        RigidBody* body = ref.Get();
        if (!body) continue;
        body->WakeUp();
        // The upward part is at least 2, so a kick lifts the fragment, while the sideways parts
        // may point either way.
        body->SetVelocity({Random::Range(-3.0f, 3.0f), Random::Range(2.0f, 6.0f), Random::Range(-3.0f, 3.0f)});
    }
}

}  // namespace

// A cell storage (of a cell still to be played) with 2,000 fragments resting on the ground and 200 tumbling ones.
// Nothing touches a ground trigger, so none freezes and the load stays the same. "ours_ms" is
// the frame without the physics step (the storage's timed rest tests), "physics_ms" the step.
void BM_FragmentsCellFrame(benchmark::State& state) {
    World::Reset();
    // The library may call this function several times with growing iteration counts; the fixed
    // seed gives each call the same positions and kicks.
    Random::InitState(5);
    World& world = World::Current();
    PhysicsWorld& physics = world.System<PhysicsWorld>();
    // With automatic stepping left on, the physics would not be confined to the separately timed
    // Simulate call in the frame lambda.
    physics.SetAutomaticStepping(false);
    SceneObject& ground = world.CreateObject("Ground");
    ground.SetLayer(KorVane::Helpers::Constants::STATIC_ENVIRONMENT_LAYER);
    // The box is 1 high, so its top lies at y = 0, and half-unit fragments centred at 0.25 start
    // exactly on it.
    ground.Node().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    auto* storage = world.CreateObject("FragmentsStorage").AddComponent<FragmentsStorage>();
    storage->State = FragmentsStorageState::FutureCell;  // at most Medium: needs the ground

    // Rows of 45, 2 apart, so neighbours do not touch: fragment 0 stands at x = -45, z = -45, and
    // fragment 1999 at x = -7, z = 43.
    for (int i = 0; i < RESTING; ++i) {
        FragmentProps& f =
            Fragment(*storage, {static_cast<float>(i % 45) * 2 - 45, 0.25f, static_cast<float>(i / 45) * 2 - 45});
        (void)f;
    }
    std::vector<Ref<RigidBody>> moving;
    for (int i = 0; i < MOVING; ++i)
        moving.emplace_back(
            Fragment(*storage, {Random::Range(-40.0f, 40.0f), Random::Range(2.0f, 8.0f), Random::Range(-40.0f, 40.0f)})
                .Body());
    Kick(moving);

    long index = 0;
    auto frame = [&](double* ours, double* step) {
        // The count includes the warm-up, so kicks fall on frames 50, 100, 150 and so on, one per
        // simulated second. They come before the first clock reading and so enter neither sum,
        // though the library's own time includes them.
        if (++index % 50 == 0) Kick(moving);
        const auto t0 = Clock::now();
        world.Step(DT);
        const auto t1 = Clock::now();
        physics.Simulate(DT);
        const auto t2 = Clock::now();
        if (ours) *ours += Ms(t1 - t0);
        if (step) *step += Ms(t2 - t1);
    };
    // Null pointers keep these two simulated seconds out of both sums.
    for (int i = 0; i < 100; ++i) frame(nullptr, nullptr);  // settle
    double ours = 0, step = 0;
    long frames = 0;
    for (auto _ : state) {
        frame(&ours, &step);
        ++frames;
    }
    state.counters["ours_ms"] = ours / static_cast<double>(frames);
    state.counters["physics_ms"] = step / static_cast<double>(frames);
    state.counters["registered"] = storage->Count();
    World::Reset();
}
BENCHMARK(BM_FragmentsCellFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
