// Generating the shipped five-cell level (growth, bake, first hand-over), and the frames of
// the static hand-over that follow it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/Gameplay/Level/GameplayManager.h"

namespace {

Brakmor::GameplayManager* LoadGameplayScene() {
    Engine::World::Reset();
    Engine::Content::SetRoot(BRAKMOR_BENCH_ASSETS);
    Engine::Content::InstallSceneBuilder();
    Engine::Application::SetPlaying(true);
    if (!Engine::World::Current().LoadScene("Gameplay")) return nullptr;
    return Engine::World::Current().FindActive<Brakmor::GameplayManager>();
}

void BM_GenerateFiveCellLevel(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Brakmor::GameplayManager* director = LoadGameplayScene();
    if (!director) {
        state.SkipWithError("the gameplay scene did not load");
        return;
    }
    int level = 1;
    for (auto _ : state) {
        director->LoadLevel(level);
        // The previous level's cells go at the frame's end, as in play.
        Engine::World::Current().Step(1.0f / 60);
        level = level % 20 + 1;
    }
    Engine::World::Reset();
}
BENCHMARK(BM_GenerateFiveCellLevel)->Unit(benchmark::kMillisecond);

void BM_StaticHandOverFrame(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Brakmor::GameplayManager* director = LoadGameplayScene();
    if (!director) {
        state.SkipWithError("the gameplay scene did not load");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        if (frames == 0) {
            state.PauseTiming();
            director->LoadLevel(5);
            Engine::World::Current().Step(1.0f / 60);
            state.ResumeTiming();
        }
        // One chunk's static objects go to the mesh merger in each of these frames.
        Engine::World::Current().Step(1.0f / 60);
        frames = (frames + 1) % 30;
    }
    Engine::World::Reset();
}
BENCHMARK(BM_StaticHandOverFrame)->Unit(benchmark::kMicrosecond);

// A whole level headless: a frame of the generated level once the hand-over, the merger's
// queue and the day cycle are running (a minute of play first, at 60 frames a second).
void BM_LevelFrame(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Brakmor::GameplayManager* director = LoadGameplayScene();
    if (!director) {
        state.SkipWithError("the gameplay scene did not load");
        return;
    }
    director->LoadLevel(3);
    for (int i = 0; i < 3600; ++i) Engine::World::Current().Step(1.0f / 60);
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Engine::World::Current().Step(1.0f / 60);
        worst = std::max(worst,
                         std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["worst_frame_us"] = worst;
    Engine::World::Reset();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
