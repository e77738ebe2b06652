#pragma once
#include <cstdint>
#include <optional>

namespace Engine {

// The device calls that only a phone answers: package version code, system version, the
// window's display-cutout mode, the vibrator and sending the app to the background. On the
// desktop they answer from the build's settings and change only local state.
class Platform {
public:
    static constexpr int CutoutModeDefault = 0;
    static constexpr int CutoutModeShortEdges = 1;
    static constexpr int CutoutModeNever = 2;

    // The package's version code (the build's BRAKMOR_VERSION_CODE).
    static int PackageVersionCode();
    // The system's SDK level (the build's BRAKMOR_ANDROID_SDK_LEVEL unless overridden).
    static int SdkLevel();
    // Tests pretend another system version; nullopt returns to the build's.
    static void OverrideSdkLevel(std::optional<int> level);

    // The window's layout mode for the display cutout; applied on the device's UI thread.
    static void SetDisplayCutoutMode(int mode);
    static int DisplayCutoutMode();

    // No vibrator on the desktop: counts the requests.
    static void Vibrate(std::int64_t milliseconds);
    static int VibrationRequests();
    // Stops a vibration in progress; counted on the desktop.
    static void CancelVibration();
    static int VibrationCancels();

    // Sends the application to the background; the desktop has nothing to go behind.
    static void MoveTaskToBack();
    static int MoveToBackRequests();

    // Forgets overrides and local state (tests).
    static void Reset();
};

}  // namespace Engine
