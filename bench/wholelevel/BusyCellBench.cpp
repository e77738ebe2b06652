// A whole shipped level headless, per frame at 60 frames a second: the first cell in play with
// every NPC alarmed and fighting and the player firing at them, its frame split into game logic, physics, navigation and the
// other engine systems; building the level (growth, navigation bake, first hand-over) and the
// navigation bake alone. Levels 1, 10 and 20.
// Targets: a frame of the busy cell at most a quarter of 16.7 ms (4.2 ms); building a level
// at most 0.5 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "FramePhases.h"
#include "LevelSession.h"
#include "engine/navigation/NavigationSurface.h"
#include "game/Gameplay/LevelGeneration/LevelGenerator.h"
#include "game/Gameplay/NPCs/NPC.h"

namespace {

constexpr float FRAME = 1.0f / 60;

// Ten seconds of the fight, the same frames in every repetition.
void BM_BusyCellFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    Brakmor::GameplayManager* director = nullptr;
    Brakmor::LevelGeneration::Cell* cell = LevelSession::StartLevel(level, FRAME, director);
    if (!cell) {
        state.SkipWithError("the level's first cell did not come into play");
        Engine::World::Reset();
        return;
    }
    const auto npcs = static_cast<double>(cell->NPCs().size());
    LevelSession::AlarmWholeCell(*director, *cell);
    FramePhases::Install();
    double total = 0;
    double worst = 0;
    int shots = 0;
    for (auto _ : state) {
        const auto start = FramePhases::Clock::now();
        shots += LevelSession::PlayerFires(*director, *cell) ? 1 : 0;
        Engine::World::Current().Step(FRAME);
        const double ms = FramePhases::Since(start);
        total += ms;
        worst = std::max(worst, ms);
    }
    const FramePhases::Totals& t = FramePhases::Current();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["npcs"] = npcs;
    state.counters["logic_ms"] = (total - t.systems) / frames;
    state.counters["physics_ms"] = t.physics / frames;
    state.counters["navigation_ms"] = t.navigation / frames;
    state.counters["other_systems_ms"] = (t.systems - t.physics - t.navigation) / frames;
    state.counters["worst_frame_ms"] = worst;
    int kills = 0;
    for (const auto& team : director->LevelKills())
        for (const std::int32_t k : team) kills += k;
    state.counters["kills"] = kills;
    state.counters["shots"] = shots;
    Engine::World::Reset();
}
BENCHMARK(BM_BusyCellFrame)->Arg(1)->Arg(10)->Arg(20)->Iterations(600)->Unit(benchmark::kMillisecond);

// Growth of every cell, the navigation bake over the level and the frame that follows.
void BM_LevelBuild(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    Brakmor::GameplayManager* director = nullptr;
    if (!LevelSession::StartLevel(level, FRAME, director)) {
        state.SkipWithError("the level did not come into play");
        Engine::World::Reset();
        return;
    }
    for (auto _ : state) {
        director->LoadLevel(level);
        // The previous level's cells go at the frame's end, as in play.
        Engine::World::Current().Step(FRAME);
    }
    Engine::World::Reset();
}
BENCHMARK(BM_LevelBuild)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

// The navigation mesh baked again over the generated level's static colliders.
void BM_NavMeshBake(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    Brakmor::GameplayManager* director = nullptr;
    LevelSession::StartLevel(level, FRAME, director);
    Brakmor::LevelGeneration::LevelGenerator* generator = director ? director->LevelGenerator.Get() : nullptr;
    Engine::NavigationSurface* surface = generator ? generator->NavigationMeshSurface.Get() : nullptr;
    if (!surface) {
        state.SkipWithError("the level has no navigation surface");
        Engine::World::Reset();
        return;
    }
    for (auto _ : state) {
        if (!surface->Bake()) {
            state.SkipWithError("the bake found nothing walkable");
            break;
        }
    }
    Engine::World::Reset();
}
BENCHMARK(BM_NavMeshBake)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
