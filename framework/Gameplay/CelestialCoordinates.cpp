/*
 * Computes the sun's altitude, azimuth and distance for an observer. The time becomes days and
 * centuries since the epoch, which give the earth's orbital elements and its place on the orbit.
 * That position is negated, turned into equatorial coordinates and combined with the local
 * sidereal time to get the hour angle, from which the horizontal angles follow.
 */
#include "framework/Gameplay/CelestialCoordinates.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"

namespace KorVane::Gameplay {

namespace {
constexpr float PI = 3.14159265358979f;
constexpr float TWO_PI = 2 * PI;
constexpr float DEG2_RAD = PI / 180;
constexpr float RAD2_DEG = 180 / PI;
constexpr double J2000_UNIX_SECONDS = 946728000.0;  // 2000-01-01 12:00:00 UTC

float Mod2Pi(float x) {
    // The floor also handles negative angles: -1 becomes about 5.28. The check after it catches a
    // result that rounding leaves just below 0.
    x -= TWO_PI * std::floor(x / TWO_PI);
    return x < 0 ? x + TWO_PI : x;
}

float TrueAnomaly(float m, float e) {
    // One approximation step replaces iterating Kepler's equation, which is enough only for a
    // nearly circular orbit such as the earth's.
    const float eccentric = m + e * std::sin(m) * (1.0f + e * std::cos(m));
    float v = 2.0f * Engine::Math::Atan(std::sqrt((1.0f + e) / (1.0f - e)) * Engine::Math::Tan(eccentric / 2.0f));
    if (v < 0) v += TWO_PI;
    return v;
}
}  // namespace

float CelestialCoordinates::DaysSinceJ2000(std::chrono::system_clock::time_point utc) {
    // Subtracted in double before narrowing: a float holding present-day Unix seconds could only
    // tell times 128 seconds apart.
    const double seconds = std::chrono::duration<double>(utc.time_since_epoch()).count() - J2000_UNIX_SECONDS;
    return static_cast<float>(seconds / 86400.0);
}

CelestialCoordinates::Position CelestialCoordinates::CalculateHorizontalCoordinatesSun(
    std::chrono::system_clock::time_point utc, float latitude, float longitude) {
    const float d = DaysSinceJ2000(utc);
    const float t = d / 36525.0f;

    const float e = 0.01671022f - 0.00003804f * t;
    const float a = 1.00000011f - 0.00000005f * t;
    // The base angle is in degrees and its rate in arcseconds per century, hence the division by
    // 3600.
    const float w = (102.94719f + 1198.28f * t / 3600.0f) * DEG2_RAD;
    const float l = Mod2Pi((100.46435f + 129597740.0f * t / 3600.0f) * DEG2_RAD);

    const float m = Mod2Pi(l - w);
    const float v = TrueAnomaly(m, e);
    const float r = a * (1.0f - e * e) / (1.0f + e * std::cos(v));

    // The sun as seen from the earth: the negative of the earth's heliocentric position.
    const float x = -(r * std::cos(v + w));
    const float y = -(r * std::sin(v + w));
    const float z = 0;

    const float ex = x;
    const float ey = y * 0.91748214f - z * 0.397777f;
    const float ez = y * 0.397777f + z * 0.91748214f;
    const float ra = Mod2Pi(Engine::Math::Atan2(ey, ex));
    const float dec = Engine::Math::Atan(ez / std::sqrt(ex * ex + ey * ey));

    float sidereal = 280.46063f + 360.98566f * d + 0.000387933f * t * t - t * t * t / 3.871e7f + longitude;
    sidereal -= 360.0f * std::floor(sidereal / 360.0f);
    float h = sidereal - ra * RAD2_DEG;
    // Both angles lie within one turn, so one correction is enough: 10 - 350 = -340 becomes 20.
    if (h < 0) h += 360.0f;
    const float hr = h * DEG2_RAD;
    const float lat = latitude * DEG2_RAD;

    Position p;
    const float altitude = Engine::Math::Asin(std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(hr));
    // Rounding near the meridian (or at the poles) can leave the ratio just outside [-1, 1].
    const float denominator = std::cos(lat) * std::cos(altitude);
    const float ratio = denominator != 0 ? (std::sin(dec) - std::sin(lat) * std::sin(altitude)) / denominator : 1.0f;
    const float azimuth = Engine::Math::Acos(std::clamp(ratio, -1.0f, 1.0f)) * RAD2_DEG;
    p.Altitude = altitude * RAD2_DEG;
    // The arc cosine covers only 0 to 180 degrees. A positive sine of the hour angle means the sun
    // is west of the meridian, so 100 is mirrored to 260.
    p.Azimuth = std::sin(hr) > 0 ? 360.0f - azimuth : azimuth;
    p.Distance = std::sqrt(ex * ex + ey * ey + ez * ez);
    return p;
}

}  // namespace KorVane::Gameplay
