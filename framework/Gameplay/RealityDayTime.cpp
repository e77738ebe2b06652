/*
 * Ties the day cycle to the device: the hour comes from the local clock, while the sun comes from
 * the system time and the coordinates. OnCreate sets the hour before the base class starts up, and
 * OnStart launches the routine that refreshes it.
 */
#include "framework/Gameplay/RealityDayTime.h"

#include <chrono>
#include <ctime>

#include "framework/Gameplay/CelestialCoordinates.h"

namespace KorVane::Gameplay {

BRAKMOR_REFLECT(RealityDayTime) {
    type.Field("Latitude", &RealityDayTime::Latitude);
    type.Field("Longitude", &RealityDayTime::Longitude);
}

float RealityDayTime::LocalClockHours() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // For example, 13:30:36 gives 13 + 0.5 + 0.01 = 13.51.
    return static_cast<float>(local.tm_hour) + static_cast<float>(local.tm_min) / 60.0f +
           static_cast<float>(local.tm_sec) / 3600.0f;
}

void RealityDayTime::OnCreate() {
    timeOfDay = LocalClockHours();
    DayTime::OnCreate();
}

void RealityDayTime::OnStart() {
    DayTime::OnStart();
    StartRoutine(FollowClock());
}

Engine::Task<> RealityDayTime::FollowClock() {
    for (;;) {
        SetTimeOfDay(LocalClockHours());
        co_await Engine::WaitForSeconds(10);
    }
}

void RealityDayTime::CalculateSunRotationAndIntensity() {
    const auto sun =
        CelestialCoordinates::CalculateHorizontalCoordinatesSun(std::chrono::system_clock::now(), Latitude, Longitude);
    sunDirection = {sun.Altitude, sun.Azimuth + 90.0f, 0};
    // A sun exactly on the horizon, altitude 0, counts as night.
    isDay = sun.Altitude > 0;
}

}  // namespace KorVane::Gameplay
