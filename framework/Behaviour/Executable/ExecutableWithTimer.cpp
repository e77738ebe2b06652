/*
 * Advances a timer each frame and hands its share of ExecutionTime to the subclass.
 */
#include "framework/Behaviour/Executable/ExecutableWithTimer.h"

#include <cmath>

#include "engine/core/Time.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(ExecutableWithTimer) {
    type.Field("ExecutionTime", &ExecutableWithTimer::ExecutionTime)
        .Field("Repeat", &ExecutableWithTimer::Repeat)
        .Field("Behaviour", &ExecutableWithTimer::Behaviour);
}

void ExecutableWithTimer::Activate() {
    if (active) return;  // a running blend goes on towards the new end
    active = true;
    timer = 0;
    // Keeps the division in OnUpdate away from zero.
    if (ExecutionTime < 0.01f) ExecutionTime = 0.01f;
    cyclesLeft_ = Repeat;
}

void ExecutableWithTimer::OnUpdate() {
    if (!active) return;
    timer += Engine::Time::DeltaTime();
    if (timer >= ExecutionTime) {
        if (Behaviour == RepeatType::pingpong) {
            // The timer now climbs from -ExecutionTime to +ExecutionTime, and fabs turns that into
            // 1 down to 0 and up to 1 again.
            timer -= 2 * ExecutionTime;
        } else if (cyclesLeft_ > 1) {
            timer -= ExecutionTime;
            --cyclesLeft_;
        } else if (cyclesLeft_ < 0) {
            timer -= ExecutionTime;
        } else {
            // Ends exactly on 1. A Repeat of 0 also lands here, after one cycle.
            timer = ExecutionTime;
            active = false;
        }
    }
    CalculateUpdate(std::fabs(timer / ExecutionTime));
}

}  // namespace KorVane::Behaviour
