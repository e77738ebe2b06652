#pragma once
#include "engine/core/Task.h"
#include "framework/Gameplay/DayTime.h"

namespace KorVane::Gameplay {

// Follows the device's clock, with the real sun at a given place; the hour is taken from the
// clock again every 10 s of game time.
class RealityDayTime : public DayTime {
    BRAKMOR_REFLECTED(RealityDayTime, DayTime)

public:
    // Degrees, north and east positive.
    float Latitude = 50.08f;
    float Longitude = 14.42f;

    void OnCreate() override;
    void OnStart() override;

    // The local clock's time of day in hours.
    static float LocalClockHours();

protected:
    void CalculateSunRotationAndIntensity() override;

private:
    Engine::Task<> FollowClock();
};

}  // namespace KorVane::Gameplay
