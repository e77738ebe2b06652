/*
 * These tests check the in-game clock, the light that follows it and the real-sky sun position.
 * The DayTime tests share a world rebuilt for each test, with one DayTime component that is set to
 * an hour and then asked for sun angles, day or night, and clock text. The controller test couples
 * that clock to a light. The CelestialCoordinates tests need no world: they pass UTC times,
 * latitudes and longitudes to a static function, first against exact values, then against broad
 * astronomical expectations.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "framework/Gameplay/CelestialCoordinates.h"
#include "framework/Gameplay/DayNightCycleController.h"
#include "framework/Helpers/Utils.h"

using KorVane::Gameplay::DaylightState;
using KorVane::Gameplay::DayTime;

namespace {
struct DayTimeTest : ::testing::Test {
    void SetUp() override {
        Engine::World::Reset();
        auto& object = Engine::World::Current().CreateObject("DayNight");
        time = object.AddComponent<DayTime>();
    }
    void TearDown() override { Engine::World::Reset(); }
    DayTime* time = nullptr;
};
}  // namespace

TEST_F(DayTimeTest, SunFollowsTheHour) {
    struct Case {
        float hours, elevation, heading;
        bool day;
    };
    for (const Case& c :
         {Case{6, 0, -90, false}, Case{12, 65, 0, true}, Case{18, 0, 90, false}, Case{0, -65, -180, false}}) {
        time->SetTimeOfDay(c.hours);
        // The heading column moves 15 degrees per hour counted from noon: (6 - 12) * 15 = -90 and
        // (0 - 12) * 15 = -180. Midnight must therefore come out as -180, not as the equivalent
        // 180.
        EXPECT_NEAR(time->SunDirection().x, c.elevation, 1e-4) << c.hours;
        EXPECT_NEAR(time->SunDirection().y, c.heading, 1e-4) << c.hours;
        // Hours 6 and 18, where the sun is exactly on the horizon, count as night, so the day
        // excludes both of its boundary hours.
        EXPECT_EQ(time->IsDay(), c.day) << c.hours;
        EXPECT_EQ(time->GetDaylightState(), c.day ? DaylightState::IsDay : DaylightState::IsNight);
    }
}

TEST_F(DayTimeTest, HoursWrapAndShowAsClockText) {
    time->SetTimeOfDay(25);
    EXPECT_FLOAT_EQ(time->TimeOfDay(), 1);
    EXPECT_EQ(time->GetTime(), "01:00");
    time->SetTimeOfDay(7.5f);
    EXPECT_EQ(time->GetTime(), "07:30");
    // Text is left in the shared builder on purpose: GetTimeSB must clear it first, or the result
    // would read "left over07:30".
    KorVane::Helpers::Utils::SB() += "left over";
    // Kept as a reference, because the address comparison below would fail on a copy.
    const std::string& shared = time->GetTimeSB();
    EXPECT_EQ(shared, "07:30");
    EXPECT_EQ(&shared, &KorVane::Helpers::Utils::StringBuilder());  // the one shared builder
    // The argument is a fraction of the day from 0 to 1, not a number up to 100: 0.5 * 24 = 12.
    time->SetTimeOfDayPercent(0.5f);
    EXPECT_FLOAT_EQ(time->TimeOfDay(), 12);
    time->SetTimeOfDay(-2);  // counts back from midnight
    EXPECT_FLOAT_EQ(time->TimeOfDay(), 22);
    EXPECT_EQ(time->GetTime(), "22:00");
}

TEST_F(DayTimeTest, NightTurnsTheSunToTheOppositeSide) {
    auto& sun = Engine::World::Current().CreateObject("Sun");
    auto* light = sun.AddComponent<Engine::Light>();
    light->Intensity = 2;
    auto* controller = time->Owner().AddComponent<KorVane::Gameplay::DayNightCycleController>();
    controller->DayTime = time;
    controller->DirectionalLight = light;
    controller->LightIntensity = Engine::Curve::Constant(0, 1, 0.5f);
    controller->OnCreate();  // the references were set after creation
    time->SetTimeOfDay(22);
    const Engine::Vector3 s = time->SunDirection();
    const Engine::Vector3 e = sun.Node().LocalRotation().EulerAngles();
    // At night the pitch changes sign and the heading turns by half a circle. With the midnight
    // angles from the first test, -65 and -180 become 65 and 0, so the light still shines from
    // above.
    const Engine::Quaternion expected = Engine::Quaternion::Euler(-s.x, s.y + 180, s.z);
    // A quaternion and its negation describe the same rotation, so the absolute dot product is
    // compared with 1. Comparing Euler angles could fail on equal rotations written differently.
    EXPECT_NEAR(std::fabs(Engine::Quaternion::Dot(sun.Node().LocalRotation(), expected)), 1, 1e-4) << e.x;
    // The curve scales the light's own intensity instead of replacing it: 2 * 0.5 = 1.
    EXPECT_FLOAT_EQ(light->Intensity, 1.0f);
}

// The exact single-precision results of the sun's position, on every build.
TEST(CelestialCoordinatesTest, SunPositionIsPinned) {
    using KorVane::Gameplay::CelestialCoordinates;
    using namespace std::chrono;
    struct Case {
        system_clock::time_point utc;
        float latitude, longitude;
        float altitude, azimuth, distance;
    };
    // Times are UTC, so longitude shifts the local hour: 16:30 at 18.4 east is about 17:44 local
    // solar time (18.4 / 15 = 1.23 hours), which fits a low sun in the west.
    const Case cases[] = {
        {sys_days{year{2024} / March / 20} + hours{12} + minutes{7}, 0, 0, 89.5360565f, 271.960846f, 0.995982826f},
        {sys_days{year{2024} / June / 20} + hours{12} + minutes{2}, 23.44f, 0, 89.5424271f, 269.785828f, 1.01620889f},
        {sys_days{year{2024} / June / 20} + hours{8} + minutes{2}, 50, 0, 37.2665863f, 97.4270859f, 1.01619744f},
        {sys_days{year{2023} / December / 1} + hours{16} + minutes{30}, -33.9f, 18.4f, 12.4725533f, 251.987411f,
         0.986091197f},
    };
    for (const Case& c : cases) {
        const auto sun = CelestialCoordinates::CalculateHorizontalCoordinatesSun(c.utc, c.latitude, c.longitude);
        // Compared without a tolerance, so even a change in the last bit of a float fails.
        EXPECT_EQ(sun.Altitude, c.altitude) << c.latitude;
        EXPECT_EQ(sun.Azimuth, c.azimuth) << c.latitude;
        EXPECT_EQ(sun.Distance, c.distance) << c.latitude;
    }
}

TEST(CelestialCoordinatesTest, SunStandsWhereTheSeasonsPutIt) {
    using KorVane::Gameplay::CelestialCoordinates;
    using namespace std::chrono;
    // 2024-03-20 12:07 UTC: equinox noon on the zero meridian, the sun near the zenith at the equator.
    const auto equinox = sys_days{year{2024} / March / 20} + hours{12} + minutes{7};
    EXPECT_GT(CelestialCoordinates::CalculateHorizontalCoordinatesSun(equinox, 0, 0).Altitude, 86.0f);
    // The same instant on the opposite meridian is midnight, which puts the sun almost straight
    // below.
    EXPECT_LT(CelestialCoordinates::CalculateHorizontalCoordinatesSun(equinox, 0, 180).Altitude, -86.0f);
    // June solstice: overhead on the tropic of Cancer, about 66.5 degrees at 0 north.
    const auto solstice = sys_days{year{2024} / June / 20} + hours{12} + minutes{2};
    const auto tropic = CelestialCoordinates::CalculateHorizontalCoordinatesSun(solstice, 23.44f, 0);
    EXPECT_GT(tropic.Altitude, 87.0f);
    // The sun stands about 23.44 degrees north of the equator, hence 90 - 23.44 = 66.56.
    EXPECT_NEAR(CelestialCoordinates::CalculateHorizontalCoordinatesSun(solstice, 0, 0).Altitude, 66.5f, 1.5f);
    EXPECT_NEAR(tropic.Distance, 1.016f, 0.003f);
    // Morning at 50 north: east of south (azimuth from north below 180), in the sky.
    const auto morning = CelestialCoordinates::CalculateHorizontalCoordinatesSun(solstice - hours{4}, 50, 0);
    // This is the same 08:02 UTC moment as the third pinned case, where the altitude is about 37.3
    // and the azimuth about 97.4, well inside these limits.
    EXPECT_GT(morning.Altitude, 20.0f);
    EXPECT_GT(morning.Azimuth, 60.0f);
    EXPECT_LT(morning.Azimuth, 150.0f);
    // At the pole the azimuth stays a number.
    EXPECT_FALSE(std::isnan(CelestialCoordinates::CalculateHorizontalCoordinatesSun(solstice, 90, 0).Azimuth));
}
