// The game executable measured from outside, each run a child process with a fresh data
// folder:
// - headless play: `brakmor --headless --level N --fixed-dt 0.02 --frames 3000` (a minute of
//   play), its speed as simulated seconds per wall second and its peak resident memory;
// - headless play in combat: the recorded wins of levels 1 to 3 replayed to their won screens
//   (`--input`, frames = the last touch + 25), as simulated seconds per wall second;
// - level 1 drawn offscreen at the window's size (SDL_VIDEODRIVER=offscreen), 600 frames;
// - launch to the first drawn frame: `brakmor --frames 1` as a first start, with Mesa's
//   shader cache warm and with it empty, timed to the end of the first buffer swap.
// Targets: headless play at least 20 times faster than real time; the first frame within
// 1 s of launch; peak memory of a headless level run at most 256 MiB.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ChildRun.h"
#include "bench/support/TempFolder.h"

namespace {

constexpr int HEADLESS_FRAMES = 3000;  // a minute of play
constexpr int DRAWN_FRAMES = 600;
constexpr double FIXED_DT = 0.02;

std::vector<std::pair<std::string, std::string>> GameEnvironment() {
    const char* video = std::getenv("SDL_VIDEODRIVER");
    return {{"BRAKMOR_ASSETS", BRAKMOR_BENCH_ASSETS},
            {"SDL_VIDEODRIVER", video && *video ? video : "offscreen"},
            {"SDL_AUDIODRIVER", "dummy"}};
}

void Fail(benchmark::State& state, const ChildRun& run) {
    const std::string tail = run.output.size() > 400 ? run.output.substr(run.output.size() - 400) : run.output;
    state.SkipWithError(("brakmor exited with " + std::to_string(run.exitCode) + ": " + tail).c_str());
}

void LevelRun(benchmark::State& state, bool headless, int frames) {
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const TempFolder data;
        std::vector<std::string> args{"--level", std::to_string(level), "--fixed-dt", "0.02", "--frames",
                                      std::to_string(frames), "--data-dir", data.Path()};
        if (headless) args.insert(args.begin(), "--headless");
        const ChildRun run = ChildRun::Run(BRAKMOR_EXECUTABLE, args, GameEnvironment(), data.Path() + "/output.txt");
        if (run.exitCode != 0) {
            Fail(state, run);
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        state.counters["speed_ratio"] = frames * FIXED_DT / run.wallSeconds;
        state.counters["peak_rss_MiB"] = run.peakRssMiB;
    }
}

void BM_HeadlessLevelRun(benchmark::State& state) { LevelRun(state, true, HEADLESS_FRAMES); }
BENCHMARK(BM_HeadlessLevelRun)->Arg(1)->Arg(10)->Arg(20)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(
    benchmark::kMillisecond);

// Frames to replay a recording to its end: its last entry's frame and a second to settle.
long ReplayFrames(const std::string& recording) {
    std::ifstream in(recording);
    long last = -1;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') last = std::stol(line.substr(0, line.find(' ')));
    return last < 0 ? -1 : last + 25;
}

void BM_HeadlessReplay(benchmark::State& state) {
    const std::string level = std::to_string(state.range(0));
    const std::string recording = std::string(BRAKMOR_BENCH_RECORDINGS) + "/level" + level + ".rec";
    const long frames = ReplayFrames(recording);
    if (frames < 0) {
        state.SkipWithError(("no touches in " + recording).c_str());
        return;
    }
    for (auto _ : state) {
        const TempFolder data;
        const std::string report = data.Path() + "/report.json";
        const ChildRun run =
            ChildRun::Run(BRAKMOR_EXECUTABLE,
                          {"--headless", "--level", level, "--fixed-dt", "0.02", "--frames", std::to_string(frames),
                           "--input", recording, "--report", report, "--data-dir", data.Path()},
                          GameEnvironment(), data.Path() + "/output.txt");
        if (run.exitCode != 0) {
            Fail(state, run);
            return;
        }
        std::ifstream in(report);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find("\"state\": \"won\"") == std::string::npos) {
            state.SkipWithError(("the replay of level " + level + " did not end won").c_str());
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["speed_ratio"] = static_cast<double>(frames) * FIXED_DT / run.wallSeconds;
    }
}
BENCHMARK(BM_HeadlessReplay)
    ->DenseRange(1, 3)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_DrawnLevelRun(benchmark::State& state) { LevelRun(state, false, DRAWN_FRAMES); }
BENCHMARK(BM_DrawnLevelRun)->Arg(1)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LaunchToFirstFrame(benchmark::State& state, bool emptyShaderCache) {
    for (auto _ : state) {
        const TempFolder data;
        const std::string stamp = data.Path() + "/first-frame";
        auto env = GameEnvironment();
        env.emplace_back("LD_PRELOAD", BRAKMOR_FIRST_FRAME_PROBE);
        env.emplace_back("BRAKMOR_FIRST_FRAME_FILE", stamp);
        if (emptyShaderCache) env.emplace_back("MESA_SHADER_CACHE_DIR", data.Path() + "/shader-cache");
        const ChildRun run = ChildRun::Run(BRAKMOR_EXECUTABLE, {"--frames", "1", "--data-dir", data.Path()}, env,
                                           data.Path() + "/output.txt");
        double firstFrameNs = 0;
        std::ifstream in(stamp);
        if (run.exitCode != 0 || !(in >> firstFrameNs)) {
            Fail(state, run);
            return;
        }
        state.SetIterationTime((firstFrameNs - run.startNs) * 1e-9);
        state.counters["whole_run_ms"] = run.wallSeconds * 1000;
    }
}
BENCHMARK_CAPTURE(BM_LaunchToFirstFrame, warm_shader_cache, false)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LaunchToFirstFrame, empty_shader_cache, true)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
