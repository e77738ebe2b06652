/*
 * Times baking a navigation mesh over a random level, and moving a crowd of agents across it. Both
 * benchmarks start from the same seeded scene, which they get unbaked. The crowd benchmark bakes
 * it first, then adds agents, and times only the navigation updates, with choosing goals and
 * measuring distances done while the clock is paused.
 */
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationSurface.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"

using namespace Engine;

namespace {

void StaticBox(Vector3 position, Vector3 size, float yaw = 0) {
    SceneObject& o = World::Current().CreateObject("static");
    o.Node().SetPosition(position);
    o.Node().SetRotation(Quaternion::Euler(0, yaw, 0));
    o.AddComponent<BoxCollider>()->SetSize(size);
}

// A 200 m x 200 m level: ground and 300 buildings, walls and crates of assorted sizes.
NavigationSurface& Level() {
    // Starting from an empty world and a fixed seed gives every call the same level. The returned
    // surface belongs to that world, so use it before the next reset.
    World::Reset();
    Random::InitState(5);
    StaticBox({0, -0.5f, 0}, {200, 1, 200});
    for (int i = 0; i < 300; ++i) {
        const Vector3 p{Random::Range(-95.0f, 95.0f), 0, Random::Range(-95.0f, 95.0f)};
        const Vector3 s{Random::Range(1.0f, 12.0f), Random::Range(0.5f, 15.0f), Random::Range(1.0f, 12.0f)};
        // A box is placed by its centre, so half its height puts its foot on the ground: one 10
        // high is centred at y = 5. Nothing keeps boxes apart, so they may overlap.
        StaticBox({p.x, s.y * 0.5f, p.z}, s, Random::Range(0.0f, 90.0f));
    }
    SceneObject& o = World::Current().CreateObject("surface");
    auto* surface = o.AddComponent<NavigationSurface>();
    // With a height of 40, this centre spans y from -10 to 30, which takes in the ground and the
    // tallest box, 15 high.
    surface->SetCentre({0, 10, 0});
    surface->SetSize({200, 40, 200});
    return *surface;
}

void BM_BakeLevel(benchmark::State& state) {
    NavigationSurface& surface = Level();
    for (auto _ : state) benchmark::DoNotOptimize(surface.Bake());
    World::Reset();
}
BENCHMARK(BM_BakeLevel)->Unit(benchmark::kMillisecond);

// One second (50 frames of 0.02 s) of 100 agents crossing the level to random goals.
void BM_HundredAgentsOneSecond(benchmark::State& state) {
    NavigationSurface& surface = Level();
    surface.Bake();
    NavigationWorld& nav = World::Current().System<NavigationWorld>();
    std::vector<NavigationAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        SceneObject& o = World::Current().CreateObject("agent");
        o.Node().SetPosition({Random::Range(-60.0f, 60.0f), 0, Random::Range(-60.0f, 60.0f)});
        agents.push_back(o.AddComponent<NavigationAgent>());
    }
    // Set once, because the loop calls only the navigation update and starts no new frame that
    // would change the delta.
    Time::BeginFrame(0.02f);  // the crowd reads the frame's delta
    // The distance adds up over all iterations, while the count of accepted goals restarts in
    // each, so its counter shows the last iteration.
    double moved = 0;
    int onMesh = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Vector3> start;
        onMesh = 0;
        for (NavigationAgent* a : agents) {
            // An accepted destination adds 1 and a refused one 0.
            onMesh += a->SetDestination({Random::Range(-90.0f, 90.0f), 0, Random::Range(-90.0f, 90.0f)});
            start.push_back(a->NextPosition());
        }
        state.ResumeTiming();
        for (int frame = 0; frame < 50; ++frame) nav.Update();
        state.PauseTiming();
        // This is the straight line between the second's start and end, so a detour round a
        // building counts for less than the path walked.
        for (size_t i = 0; i < agents.size(); ++i) moved += Vector3::Distance(start[i], agents[i]->NextPosition());
        state.ResumeTiming();
    }
    state.counters["agents_walking"] = onMesh;
    // The total is divided by the iterations and the 100 agents: 3500 over 10 iterations gives
    // 3.5.
    state.counters["metres_per_agent"] = moved / static_cast<double>(state.iterations()) / 100.0;
    World::Reset();
}
BENCHMARK(BM_HundredAgentsOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
