/*
 * Sets up the run, drives the frame loop and turns the outcome into an exit code. Run prepares the
 * data folder and log, then RunWorld opens the window unless headless, connects input, loads the
 * scene and steps the world until a quit request or the frame limit. With a window, each frame
 * pumps events, steps and swaps, then paces itself. Code 2 stands for unusable options or input, 1
 * for a start or result that failed. The order of construction in RunWorld matters, since its
 * locals are torn down in reverse.
 */
#include "app/Runner.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "app/FrameScreenshot.h"
#include "app/RunReport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/net/Network.h"
#include "engine/ui/UiPointerFeed.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiEventSystem.h"
#include "framework/Debugging/DebugOverlay.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Helpers/DataPersistence/DataHandler.h"

namespace Brakmor {

namespace {
using Clock = std::chrono::steady_clock;

// Waits out the rest of the frame when a target frame rate is set.
void Pace(Clock::time_point frameStart) {
    // A rate of 60 gives each frame about 16.7 ms from its start; zero or less means no limit
    // here, and a frame that already ran over is not delayed.
    const int fps = Engine::Application::TargetFrameRate();
    if (fps <= 0) return;
    const auto frame = std::chrono::duration<double>(1.0 / fps);
    const auto end = frameStart + std::chrono::duration_cast<Clock::duration>(frame);
    if (Clock::now() < end) std::this_thread::sleep_until(end);
}

// Device events: quit, resize, focus, and everything else to the input system.
void PumpEvents(Engine::Window& window) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            Engine::Application::Quit();
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            window.RefreshSize();
        } else if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                                 e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)) {
            Engine::World::Current().SetFocused(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
            Engine::World::Current().SetPaused(true);
        } else if (e.type == SDL_APP_DIDENTERFOREGROUND) {
            Engine::World::Current().SetPaused(false);
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) {
            KorVane::Debugging::DebugOverlay::Toggle();
        } else {
            // Events not matched above arrive here; a held F3 does too, since its key repeats fail
            // the test above.
            Engine::World::Current().System<Engine::InputSystem>().Push(e);
        }
    }
}

// Ends the run's world on every way out, before the window (and its GL context) goes:
// cameras and render resources must not outlive what they were made with.
class WorldSession {
public:
    WorldSession() = default;
    WorldSession(const WorldSession&) = delete;
    WorldSession& operator=(const WorldSession&) = delete;
    ~WorldSession() {
        Engine::Application::SetPlaying(false);
        Engine::World::Reset();
    }
};

int RunWorld(const CommandLine& options) {
    using namespace Engine;
    std::unique_ptr<Window> window;
    if (!options.headless) {
        window = Window::Open();
        if (!window) return 1;
    }
    // Declared after window, so it is destroyed before it; the early returns below rely on this
    // too.
    const WorldSession session;
    World& world = World::Current();
    if (window) {
        auto backend = CreateRenderBackend("gles3");
        if (!backend) return 1;
        world.System<Renderer>().SetBackend(std::move(backend));
        if (!Engine::World::Current().System<AudioSystem>().OpenDevice("sdl"))
            Log::Warning("no audio device; playing silently");
    }
    // The subscriptions are held for the whole run and, being declared after session, are released
    // before the world is reset.
    const std::vector<Subscription> pointerFeed =
        FeedPointersToUi(Engine::World::Current().System<InputSystem>(), world.System<UiEventSystem>());
    if (!options.input.empty()) {
        InputRecording recording;
        if (!InputRecording::Load(options.input, recording)) return 2;
        if (recording.networkReachable)
            Network::SetReachabilityOverride(*recording.networkReachable
                                                 ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                 : NetworkReachability::NotReachable);
        Engine::World::Current().System<InputSystem>().StartReplay(std::move(recording));
    }

    Content::InstallSceneBuilder();
    // Straight to a level: no terms step and no start event, so nothing reaches the backend.
    KorVane::Gameplay::GameManager::SetStartLevelOverride(options.level);
    // Both the playing flag and the clock mode are set before the scene loads, so code run by the
    // load already sees them.
    Application::SetPlaying(true);
    Random::SetSimulatedClock(options.fixedDelta.has_value());
    if (!world.LoadScene(options.scene)) {
        Log::Error("cannot start: scene '" + options.scene + "' did not load");
        return 1;
    }

    long frames = 0;
    int exitCode = 0;
    // Taken after loading, so the load time does not end up in the first frame's delta, which is
    // close to zero.
    auto last = Clock::now();
    while (!world.QuitRequested() && (!options.frames || frames < *options.frames)) {
        const auto start = Clock::now();
        if (window) {
            PumpEvents(*window);
            if (window->VSync() != Application::VSyncCount()) window->SetVSync(Application::VSyncCount());
        }
        // With --fixed-dt 0.02, 50 frames advance the world by one simulated second however long
        // they really take.
        const float delta =
            options.fixedDelta ? *options.fixedDelta : std::chrono::duration<float>(start - last).count();
        last = start;
        world.Step(delta);
        ++frames;
        const bool lastFrame = options.frames && frames == *options.frames;
        if (window) {
            if (lastFrame && !options.screenshot.empty()) {
                if (!FrameScreenshot::PresentAndSave(
                        world.System<Renderer>(), [&] { window->Swap(); }, options.screenshot))
                    exitCode = 1;
            } else {
                window->Swap();
            }
        }
        if (!options.fixedDelta) Pace(start);
    }

    // A scene that could not be loaded left the player without it: the run did not do its job.
    if (Content::FailedSceneLoads() > 0) exitCode = 1;
    // The report is written before the world is ended, as it collects from the live level; a
    // failed write changes the exit code but does not stop the shutdown.
    if (!options.report.empty() && !RunReport::Write(options.report, frames, window != nullptr)) exitCode = 1;
    world.Quit();
    Preferences::Save();
    return exitCode;
}
}  // namespace

int Run(const CommandLine& options) {
    using namespace Engine;
    using KorVane::Helpers::DataPersistence::DataHandler;
    if (options.headless && !options.screenshot.empty()) {
        Log::Error(
            "--screenshot needs a drawn frame: run without --headless (SDL_VIDEODRIVER=offscreen needs no display)");
        return 2;
    }
    Application::SetHeadless(options.headless);
    // The data path must be set before the log file is, because the log is placed in that folder.
    if (!options.dataDir.empty()) Application::SetPersistentDataPath(options.dataDir);
    // Failures stay on record even when the game switches the console off.
    Log::SetFile(Application::PersistentDataPath() + "/brakmor.log");

    // Counts taken before and after isolate this run's saves. The second is read once RunWorld has
    // returned, when WorldSession's destructor has run, so it includes saves made during teardown.
    const auto before = DataHandler::Tally();
    int exitCode = RunWorld(options);
    const auto after = DataHandler::Tally();
    // The world's end has saved everything there is to save.
    if (after.failed > before.failed && after.succeeded == before.succeeded) {
        Log::Error("no save file could be written in " + Application::PersistentDataPath() + ": progress was not kept");
        if (exitCode == 0) exitCode = 1;
    }
    return exitCode;
}

}  // namespace Brakmor
