#include <benchmark/benchmark.h>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RigBuilder.h"
#include "engine/animation/RigLayer.h"
#include "engine/content/Content.h"
#include "engine/content/Templates.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

// One frame of animation for 40 humans of the shipped template: every animator in a
// cross-fade (between two base states and on the aiming layer) and all three rig layers
// (weapon aim, hands, head) at weight 1.
void BM_FortyHumansCrossFadingWithThreeRigLayers(benchmark::State& state) {
    World::Reset();
    Content::SetRoot("");
    const Template* human = Templates::Find("HumanSoldier");
    if (!human) {
        state.SkipWithError("no HumanSoldier template");
        return;
    }
    std::vector<Animator*> animators;
    for (int i = 0; i < 40; ++i) {
        SceneObject* h = Templates::Instantiate(
            *human, nullptr, {static_cast<float>(i % 8) * 2, 0, static_cast<float>(i / 8) * 2}, Quaternion::Identity());
        for (const auto& layer : h->GetComponent<RigBuilder>()->Layers()) layer->SetWeight(1);
        animators.push_back(h->GetComponent<Animator>());
    }
    AnimationSystem& system = World::Current().System<AnimationSystem>();
    system.Evaluate(0.02f);
    // Start the fades: idle to walk on the base layer, relaxed to aiming on top.
    for (Animator* a : animators) {
        a->SetBool("Move", true);
        a->SetFloat("Locomotion", 1.6f);
        a->SetBool("Aiming", true);
    }
    system.Evaluate(0.001f);
    for (auto _ : state) {
        system.Evaluate(0.0f);  // time stands still so that the fades never end
        benchmark::ClobberMemory();
    }
    for (Animator* a : animators)
        if (!a->IsInTransition(0) || !a->IsInTransition(1)) state.SkipWithError("a cross-fade ended");
    state.counters["humans"] = 40;
}
BENCHMARK(BM_FortyHumansCrossFadingWithThreeRigLayers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
