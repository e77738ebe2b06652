/*
 * Stands in for phone services with one shared state object that the static methods read and
 * write. Requests such as vibration only raise counters, which the matching getters return. The
 * SDK level comes from the build setting unless an override is stored.
 */
#include "engine/platform/Platform.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#ifndef BRAKMOR_ANDROID_SDK_LEVEL
#define BRAKMOR_ANDROID_SDK_LEVEL 34
#endif

namespace Engine {

namespace {
struct PlatformState {
    std::optional<int> sdkLevel;
    int cutoutMode = Platform::CutoutModeDefault;
    int vibrations = 0;
    int vibrationCancels = 0;
    int movesToBack = 0;
};
// Created on first use and returned by reference, so Reset can replace the whole content in one
// assignment.
PlatformState& S() {
    static PlatformState s;
    return s;
}
}  // namespace

int Platform::PackageVersionCode() { return Application::VersionCode(); }

// The optional tells "no override" from a number, so even an override of 0 wins over the build
// setting.
int Platform::SdkLevel() { return S().sdkLevel.value_or(BRAKMOR_ANDROID_SDK_LEVEL); }

void Platform::OverrideSdkLevel(std::optional<int> level) { S().sdkLevel = level; }

void Platform::SetDisplayCutoutMode(int mode) {
    // The range test relies on the mode constants being consecutive, 0 to 2. A rejected mode
    // leaves the previous one in place.
    if (mode < CutoutModeDefault || mode > CutoutModeNever) {
        Log::Warning("display cutout mode " + std::to_string(mode) + " is unknown; ignored");
        return;
    }
    S().cutoutMode = mode;
}

int Platform::DisplayCutoutMode() { return S().cutoutMode; }

void Platform::Vibrate(std::int64_t milliseconds) {
    // Zero and negative durations are not counted as requests.
    if (milliseconds > 0) ++S().vibrations;
}

int Platform::VibrationRequests() { return S().vibrations; }

void Platform::CancelVibration() { ++S().vibrationCancels; }

int Platform::VibrationCancels() { return S().vibrationCancels; }

void Platform::MoveTaskToBack() { ++S().movesToBack; }

int Platform::MoveToBackRequests() { return S().movesToBack; }

void Platform::Reset() { S() = PlatformState{}; }

}  // namespace Engine
