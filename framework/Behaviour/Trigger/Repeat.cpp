#include "framework/Behaviour/Trigger/Repeat.h"

#include "engine/core/Time.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(Repeat) { type.Field("RepeatTime", &Repeat::RepeatTime); }

void Repeat::OnUpdate() {
    if (!wasTriggered) return;
    timer += Engine::Time::DeltaTime();
    // One activation a frame at most; the rest of a long frame waits for the next.
    if (timer >= RepeatTime) {
        timer -= RepeatTime;
        Activate();
    }
}

}  // namespace KorVane::Behaviour
