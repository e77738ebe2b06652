/*
 * Keeps the time as hours and as a day fraction, and derives the sun's angles and the day flag
 * from the fraction. Each setter wraps its input, updates the other form, recalculates the sun and
 * only then raises the event, because listeners read all of these.
 */
#include "framework/Gameplay/DayTime.h"

#include <cmath>
#include <cstdio>

#include "engine/math/Math.h"
#include "framework/Helpers/Utils.h"

namespace KorVane::Gameplay {

namespace {
// A negative time would give a negative fraction and clock text, so it wraps like a positive one.
float Wrap(float value, float period) {
    const float r = std::fmod(value, period);
    // fmod keeps the sign of its input: -1 hour stays -1 and becomes 23 here.
    return r < 0 ? r + period : r;
}
}  // namespace

BRAKMOR_REFLECT(DayTime) { type.Field("TimeOfDay", DayTime::TimeOfDayField()); }

void DayTime::SetTimeOfDay(float hours) {
    timeOfDay = Wrap(hours, HOURS_PER_DAY);
    timeOfDayPercent = timeOfDay * HOURS_PER_DAY_INVERTED;
    CalculateSunRotationAndIntensity();
    OnTimeChanged.Invoke();
}

void DayTime::SetTimeOfDayPercent(float fraction) {
    timeOfDayPercent = Wrap(fraction, 1.0f);
    timeOfDay = timeOfDayPercent * HOURS_PER_DAY;
    CalculateSunRotationAndIntensity();
    OnTimeChanged.Invoke();
}

void DayTime::AppendTime(std::string& text) const {
    const int hours = static_cast<int>(timeOfDay);
    // 13.75 hours give 13 and 0.75 * 60 = 45, so "13:45".
    const int minutes = static_cast<int>((timeOfDay - static_cast<float>(hours)) * 60.0f);
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", hours, minutes);
    text += clock;
}

std::string DayTime::GetTime() const {
    std::string text;
    AppendTime(text);
    return text;
}

std::string& DayTime::GetTimeSB() const {
    std::string& text = Helpers::Utils::SB();
    AppendTime(text);
    return text;
}

void DayTime::OnCreate() {
    // Only the hours come from the scene, so the other values are derived here; listeners hear of
    // it in OnStart.
    timeOfDayPercent = timeOfDay * HOURS_PER_DAY_INVERTED;
    CalculateSunRotationAndIntensity();
}

void DayTime::OnStart() { OnTimeChanged.Invoke(); }

void DayTime::CalculateSunRotationAndIntensity() {
    // A quarter of the day is sunrise: 0.25 gives elevation 0, still night, and noon at 0.5 gives
    // 90 degrees, so elevation 65 and heading 0.
    const float a = (timeOfDayPercent - 0.25f) * 360.0f;
    const float elevation = 65.0f * std::sin(a * Engine::Math::Deg2Rad);
    sunDirection = {elevation, a - 90.0f, 0};
    isDay = elevation > 0;
}

}  // namespace KorVane::Gameplay
