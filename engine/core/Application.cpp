/*
 * Keeps process-wide settings and offers a few platform services: the data folder, the language,
 * the version and opening links. The settings are plain values in one static AppState, stored as
 * given and handed back by the getters; nothing here acts on a new frame rate, vsync count or
 * screen size. Quitting and console logging are passed on to World and Log.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"

extern char** environ;

#ifndef BRAKMOR_VERSION_CODE
#define BRAKMOR_VERSION_CODE 100
#endif

namespace Engine {

namespace {
struct AppState {
    std::string dataPath;
    bool playing = false;
    bool headless = false;
    int targetFrameRate = -1;
    int vsync = 1;
    int sleepTimeout = -2;
    int width = 1280, height = 720;
    std::function<void(const std::string&)> opener;
};
AppState& S() {
    static AppState s;
    return s;
}

// Empty variables count as unset. BRAKMOR_DATA_DIR is used as it stands, while the others get a
// subfolder: a HOME of /home/u gives /home/u/.local/share/brakmor. The last choice is relative to
// the working directory.
std::string DefaultDataPath() {
    if (const char* env = std::getenv("BRAKMOR_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/brakmor";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/brakmor";
    return "brakmor-data";
}

void SpawnOpener(const std::string& url) {
    // The URL is passed as one argument without a shell, so a character such as & stays part of
    // it; the list must end in null.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        Log::Warning("could not start xdg-open to open a link");
        return;
    }
    int status = 0;
    // Does not wait for the opener to end, so the caller is not held up.
    waitpid(pid, &status, WNOHANG);
}
}  // namespace

const std::string& Application::PersistentDataPath() {
    AppState& s = S();
    if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
    std::error_code ec;
    // Runs at each call, so a folder deleted meanwhile comes back; a failure is ignored and the
    // path returned all the same.
    std::filesystem::create_directories(s.dataPath, ec);
    return s.dataPath;
}

void Application::SetPersistentDataPath(std::string path) { S().dataPath = std::move(path); }

int Application::VersionCode() { return BRAKMOR_VERSION_CODE; }
// Version code 100 gives "1.0.100".
std::string Application::Version() { return "1.0." + std::to_string(BRAKMOR_VERSION_CODE); }

void Application::Quit() { World::Current().RequestQuit(); }
bool Application::IsPlaying() { return S().playing; }
void Application::SetPlaying(bool playing) { S().playing = playing; }
bool Application::IsHeadless() { return S().headless; }
void Application::SetHeadless(bool headless) { S().headless = headless; }

int Application::TargetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
int Application::VSyncCount() { return S().vsync; }
void Application::SetVSyncCount(int count) { S().vsync = count; }
int Application::SleepTimeout() { return S().sleepTimeout; }
void Application::SetSleepTimeout(int value) { S().sleepTimeout = value; }
void Application::SetConsoleLogEnabled(bool enabled) { Log::SetConsoleEnabled(enabled); }
bool Application::ConsoleLogEnabled() { return Log::ConsoleEnabled(); }

int Application::ScreenWidth() { return S().width; }
int Application::ScreenHeight() { return S().height; }
void Application::SetScreenSize(int width, int height) {
    S().width = width;
    S().height = height;
}

std::string Application::SystemLanguage() {
    const char* lang = std::getenv("LANG");
    if (!lang || !*lang || std::string(lang) == "C" || std::string(lang) == "POSIX") return "en";
    // "de_DE.UTF-8" gives "de".
    return std::string(lang).substr(0, 2);
}

void Application::OpenURL(const std::string& url) {
    // An installed opener comes first, even when headless; setting an empty function brings back
    // the default behaviour.
    if (S().opener) {
        S().opener(url);
        return;
    }
    if (S().headless) {
        Log::Info("headless: not opening " + url);
        return;
    }
    SpawnOpener(url);
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { S().opener = std::move(opener); }

}  // namespace Engine
