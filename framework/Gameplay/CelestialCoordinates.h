#pragma once
#include <chrono>

namespace KorVane::Gameplay {

// Where the sun stands in the sky for a place and a time, from the mean orbital elements of
// the earth (J2000), in single precision.
class CelestialCoordinates {
public:
    struct Position {
        float Altitude = 0;  // degrees above the horizon
        float Azimuth = 0;   // degrees
        float Distance = 0;  // astronomical units
    };

    // Latitude and longitude in degrees, north and east positive.
    static Position CalculateHorizontalCoordinatesSun(std::chrono::system_clock::time_point utc, float latitude,
                                                      float longitude);
    // Days (with fraction) since 2000-01-01 12:00 UTC.
    static float DaysSinceJ2000(std::chrono::system_clock::time_point utc);
};

}  // namespace KorVane::Gameplay
