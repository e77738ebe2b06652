/*
 * Counts game time and flips isOn whenever the drawn interval has passed; the first flip after
 * activation is to on.
 */
#include "framework/Behaviour/Executable/Flicker.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(Flicker) {}

void Flicker::Activate() {
    Capture();
    active_ = true;
    timer_ = 0;
    isOn = false;
    DrawInterval();
}

void Flicker::DrawInterval() {
    const Engine::Vector2 d = Delay();
    interval_ = Engine::Random::Range(d.x, d.y);
}

void Flicker::OnUpdate() {
    if (!active_ || !Ready()) return;
    timer_ += Engine::Time::DeltaTime();
    if (timer_ < interval_) return;
    // The overshoot counts towards the next interval; a frame makes one flip at most.
    timer_ -= interval_;
    DrawInterval();
    isOn = !isOn;
    Apply(isOn);
}

}  // namespace KorVane::Behaviour
