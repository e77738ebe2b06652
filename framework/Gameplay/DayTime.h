#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"

namespace KorVane::Gameplay {

enum class DaylightState : uint8_t { None = 0, IsDay = 1, IsNight = 2 };

// The scene's time of day and the sun direction that follows from it.
class DayTime : public Engine::Component {
    BRAKMOR_REFLECTED(DayTime, Engine::Component)

public:
    static constexpr float HOURS_PER_DAY = 24;
    static constexpr float HOURS_PER_DAY_INVERTED = 1.0f / 24;

    // Hours, wrapped into [0, 24) (negative hours count back from midnight).
    virtual float TimeOfDay() const { return timeOfDay; }
    virtual void SetTimeOfDay(float hours);
    virtual float TimeOfDayPercent() const { return timeOfDayPercent; }
    virtual void SetTimeOfDayPercent(float fraction);
    // Euler degrees: x elevation, y heading.
    virtual Engine::Vector3 SunDirection() const { return sunDirection; }
    virtual bool IsDay() const { return isDay; }
    virtual KorVane::Gameplay::DaylightState GetDaylightState() const {
        return isDay ? DaylightState::IsDay : DaylightState::IsNight;
    }

    // "HH:MM", minutes truncated.
    std::string GetTime() const;
    // The same text in the shared string builder (cleared first), for UI texts that must not allocate.
    std::string& GetTimeSB() const;

    Engine::Event<> OnTimeChanged;

    void OnCreate() override;
    void OnStart() override;

protected:
    virtual void CalculateSunRotationAndIntensity();
    void AppendTime(std::string& text) const;

    float timeOfDay = 0;  // set in the scene
    float timeOfDayPercent = 0;
    Engine::Vector3 sunDirection;
    bool isDay = false;

public:
    // For the reflection table.
    static float DayTime::* TimeOfDayField() { return &DayTime::timeOfDay; }
};

}  // namespace KorVane::Gameplay
