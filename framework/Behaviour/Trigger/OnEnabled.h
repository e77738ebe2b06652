#pragma once
#include "framework/Behaviour/Trigger/DelayedTrigger.h"

namespace KorVane::Behaviour {

// Activates every time the component is enabled.
class OnEnabled : public DelayedTrigger {
    BRAKMOR_REFLECTED(OnEnabled, DelayedTrigger)

public:
    void OnEnable() override;
};

}  // namespace KorVane::Behaviour
