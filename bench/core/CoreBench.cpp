// Per-component cost of one frame's dispatch, and instantiating and destroying a template.
#include <benchmark/benchmark.h>

#include "engine/content/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace BenchCore {
// Minimal component that does work in both update callbacks. Value goes 0, 0.5, 0.75 and so on
// towards 1, so it stays bounded however many frames run.
class Ticker : public Engine::Component {
    BRAKMOR_REFLECTED(Ticker, Engine::Component)
public:
    float Value = 0;
    void OnUpdate() override { Value += 1; }
    void OnAfterUpdate() override { Value *= 0.5f; }
};
BRAKMOR_REFLECT(Ticker) { type.Field("Value", &Ticker::Value); }
}  // namespace BenchCore

namespace {
using namespace Engine;

void FrameDispatch(benchmark::State& state) {
    World::Reset();
    World& world = World::Current();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) world.CreateObject("o").AddComponent<BenchCore::Ticker>();
    // One untimed step, so work done only on a new component's first frame stays out of the
    // measurement.
    world.Step(0.016f);
    for (auto _ : state) world.Step(0.016f);
    // The rate is components per second over all iterations, and inverting it gives seconds per
    // component: 10000 components in 50 microseconds come out as 5 ns.
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    World::Reset();
}
BENCHMARK(FrameDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A root with 49 descendants in a few levels, each with one component.
nlohmann::json Tree(int& remaining, int depth) {
    nlohmann::json o = {{"name", "n"}, {"position", {1, 0, 0}}, {"components", {{{"type", "Ticker"}, {"Value", 1}}}}};
    --remaining;
    nlohmann::json children = nlohmann::json::array();
    // The budget in remaining is shared by reference and used up depth first, so 50 nodes do not
    // spread evenly: the root gets one child, that child six children, and each of those seven
    // leaves, 1 + 1 + 6 + 42 = 50.
    for (int i = 0; i < 7 && remaining > 0 && depth < 3; ++i) children.push_back(Tree(remaining, depth + 1));
    o["children"] = children;
    return o;
}

void InstantiateAndDestroy50(benchmark::State& state) {
    World::Reset();
    int remaining = 50;
    const Template& t = Templates::Add("Bench50", Tree(remaining, 0));
    World& world = World::Current();
    world.CreateScene("Bench");
    for (auto _ : state) {
        SceneObject* root = Templates::Instantiate(t, nullptr, {0, 0, 0}, Quaternion::Identity());
        world.Destroy(*root);
        world.Step(0.016f);
    }
    World::Reset();
}
BENCHMARK(InstantiateAndDestroy50)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
