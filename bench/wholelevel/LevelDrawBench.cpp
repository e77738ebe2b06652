// A frame of a whole shipped level drawn at 1280x720 on GLES 3 offscreen (SDL_VIDEODRIVER=
// offscreen, Mesa's software rasteriser here): the first cell in play, every NPC fighting and the player firing,
// the quality settings as the game leaves them. The frame is the step, the swap and the wait
// for the rasteriser. Levels 1, 10 and 20.
// Targets: at most 100 draw calls; the frame within 16.7 ms.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include "LevelSession.h"
#include "bench/render/OffscreenWindow.h"
#include "engine/render/Renderer.h"

namespace {

constexpr float FRAME = 1.0f / 60;

void BM_LevelDrawnFrame(benchmark::State& state) {
    Engine::Window* window = SharedOffscreenWindow();
    if (!window) {
        state.SkipWithError("no offscreen GLES context");
        return;
    }
    Brakmor::GameplayManager* director = nullptr;
    Brakmor::LevelGeneration::Cell* cell = LevelSession::StartLevel(static_cast<int>(state.range(0)), FRAME, director, true);
    if (!cell) {
        state.SkipWithError("the level's first cell did not come into play");
        Engine::World::Reset();
        return;
    }
    // The hand-over to the mesh merger settles; uploads and shader compiles happen.
    for (int i = 0; i < 120; ++i) {
        Engine::World::Current().Step(FRAME);
        window->Swap();
    }
    LevelSession::AlarmWholeCell(*director, *cell);
    glFinish();
    const auto& renderer = Engine::World::Current().System<Engine::Renderer>();
    double draws = 0;
    double setPasses = 0;
    double triangles = 0;
    for (auto _ : state) {
        LevelSession::PlayerFires(*director, *cell);
        Engine::World::Current().Step(FRAME);
        window->Swap();
        glFinish();
        const Engine::RenderCounters& c = renderer.Counters();
        draws += static_cast<double>(c.drawCalls);
        setPasses += static_cast<double>(c.setPassCalls);
        triangles += static_cast<double>(c.triangles);
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["draws"] = draws / frames;
    state.counters["setpass"] = setPasses / frames;
    state.counters["triangles"] = triangles / frames;
    Engine::World::Reset();
}
BENCHMARK(BM_LevelDrawnFrame)->Arg(1)->Arg(10)->Arg(20)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
