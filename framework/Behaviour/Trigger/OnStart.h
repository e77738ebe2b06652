#pragma once
#include "framework/Behaviour/Trigger/DelayedTrigger.h"

namespace KorVane::Behaviour {

// Activates on the component's first frame.
class OnStart : public DelayedTrigger {
    BRAKMOR_REFLECTED(OnStart, DelayedTrigger)

protected:
    void FirstFrame() override;
};

}  // namespace KorVane::Behaviour
