/*
 * Picks a random starting hour for the day cycle.
 */
#include "framework/Gameplay/RandomDayTime.h"

#include "engine/core/Random.h"

namespace KorVane::Gameplay {

BRAKMOR_REFLECT(RandomDayTime) {
    type.Field("FromHour", &RandomDayTime::FromHour);
    type.Field("ToHour", &RandomDayTime::ToHour);
}

void RandomDayTime::OnCreate() {
    // Drawn before the base OnCreate, which therefore starts with this hour already set.
    timeOfDay = Engine::Random::Range(FromHour, ToHour);
    DayTime::OnCreate();
}

}  // namespace KorVane::Gameplay
