#include "app/Runner.h"

#include <chrono>
#include <thread>

#include "engine/content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/World.h"

namespace Brakmor {

namespace {
using Clock = std::chrono::steady_clock;

// Waits out the rest of the frame when a target frame rate is set.
void Pace(Clock::time_point frameStart) {
    const int fps = Engine::Application::TargetFrameRate();
    if (fps <= 0) return;
    const auto frame = std::chrono::duration<double>(1.0 / fps);
    const auto end = frameStart + std::chrono::duration_cast<Clock::duration>(frame);
    if (Clock::now() < end) std::this_thread::sleep_until(end);
}
}  // namespace

int Run(const CommandLine& options) {
    using namespace Engine;
    Application::SetHeadless(options.headless);
    if (!options.dataDir.empty()) Application::SetPersistentDataPath(options.dataDir);
    // Failures stay on record even when the game switches the console off.
    Log::SetFile(Application::PersistentDataPath() + "/brakmor.log");

    World& world = World::Current();
    Content::InstallSceneBuilder();
    Application::SetPlaying(true);
    if (!world.LoadScene(options.scene)) {
        Log::Error("cannot start: scene '" + options.scene + "' did not load");
        return 1;
    }

    long frames = 0;
    auto last = Clock::now();
    while (!world.QuitRequested() && (!options.frames || frames < *options.frames)) {
        const auto start = Clock::now();
        const float delta = options.fixedDelta ? *options.fixedDelta
                                               : std::chrono::duration<float>(start - last).count();
        last = start;
        world.Step(delta);
        ++frames;
        if (!options.headless && !options.fixedDelta) Pace(start);
    }

    world.Quit();
    Preferences::Save();
    Application::SetPlaying(false);
    World::Reset();
    return 0;
}

}  // namespace Brakmor
