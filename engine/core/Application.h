#pragma once
#include <functional>
#include <string>

namespace Engine {

// Application and screen services.
class Application {
public:
    // Folder for save files and preferences; created on first use. Set from the command line
    // or BRAKMOR_DATA_DIR, else $XDG_DATA_HOME/brakmor (default ~/.local/share/brakmor).
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // Build setting; save files gate their fields on it.
    static int VersionCode();
    static std::string Version();

    static void Quit();
    static bool IsPlaying();
    static void SetPlaying(bool playing);
    static bool IsHeadless();
    static void SetHeadless(bool headless);

    // -1: as fast as possible.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int VSyncCount();
    static void SetVSyncCount(int count);
    static constexpr int NeverSleep = -1;
    static int SleepTimeout();
    static void SetSleepTimeout(int value);
    static void SetConsoleLogEnabled(bool enabled);
    static bool ConsoleLogEnabled();

    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);
    static std::string SystemLanguage();

    // Hands the URL to the desktop's opener as one argument, never through a shell.
    static void OpenURL(const std::string& url);
    // Tests replace the opener.
    static void SetUrlOpener(std::function<void(const std::string&)> opener);
};

}  // namespace Engine
