#pragma once
#include "framework/Gameplay/DayTime.h"

namespace KorVane::Gameplay {

// Starts at an hour drawn between FromHour and ToHour.
class RandomDayTime : public DayTime {
    BRAKMOR_REFLECTED(RandomDayTime, DayTime)

public:
    float FromHour = 0;
    float ToHour = 24;

    void OnCreate() override;
};

}  // namespace KorVane::Gameplay
