// A drawn frame of a generated level at 1280x720 on GLES 3 offscreen (SDL_VIDEODRIVER=offscreen),
// without the sun's shadow and with it covering the whole view, and with every piece drawn
// alone beside repeated meshes sharing instanced draws.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include "OffscreenWindow.h"
#include "engine/content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "game/Gameplay/Level/GameplayManager.h"

using namespace Engine;

namespace {
// shadowDistance 0 draws no shadow; 300 m reaches past the level seen from the overview camera;
// below 0 keeps what the scene and quality level set.
void LevelFrame(benchmark::State& state, float shadowDistance, int resolution, bool batching) {
    if (!SharedOffscreenWindow()) {
        state.SkipWithError("no offscreen GLES context");
        return;
    }
    Log::SetConsoleEnabled(false);
    World::Reset();
    Content::SetRoot(BRAKMOR_BENCH_ASSETS);
    Content::InstallSceneBuilder();
    Application::SetPlaying(true);
    auto& renderer = World::Current().System<Renderer>();
    renderer.SetBackend(CreateRenderBackend("gles3"));
    renderer.batching = batching;
    auto* director =
        World::Current().LoadScene("Gameplay") ? World::Current().FindActive<Brakmor::GameplayManager>() : nullptr;
    if (!director) {
        state.SkipWithError("the gameplay scene did not load");
        return;
    }
    director->LoadLevel(1);
    QualitySettings::SetShadowResolution(resolution);
    // The hand-over and the mesh merger settle, uploads and shader compiles happen.
    for (int i = 0; i < 120; ++i) {
        if (shadowDistance >= 0) QualitySettings::SetShadowDistance(shadowDistance);
        World::Current().Step(1.0f / 60);
    }
    glFinish();
    for (auto _ : state) {
        if (shadowDistance >= 0) QualitySettings::SetShadowDistance(shadowDistance);
        World::Current().Step(1.0f / 60);
        glFinish();
    }
    const RenderCounters& c = renderer.Counters();
    state.counters["draws"] = static_cast<double>(c.drawCalls);
    state.counters["setpass"] = static_cast<double>(c.setPassCalls);
    state.counters["triangles"] = static_cast<double>(c.triangles);
    World::Reset();
    QualitySettings::ResetToDefaults();
}
}  // namespace

// Target: the shadow costs at most a quarter of the frame without it.
BENCHMARK_CAPTURE(LevelFrame, no_shadows, 0.0f, 2048, true)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(LevelFrame, shadows_whole_view_2048, 300.0f, 2048, true)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(LevelFrame, shadows_whole_view_1024, 300.0f, 1024, true)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
// Target: at most 100 draws with batching, at the default shadow distance; the frame time
// beside every piece drawn alone.
BENCHMARK_CAPTURE(LevelFrame, default_shadows_batched, -1.0f, 2048, true)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(LevelFrame, default_shadows_unbatched, -1.0f, 2048, false)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

BENCHMARK_MAIN();
