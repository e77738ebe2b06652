#pragma once
#include "framework/Behaviour/Executable/Executable.h"

namespace KorVane::Behaviour {

// Sets its object inactive, after DeactivationDelay seconds of game time.
class DelayedSelfDeactivate : public Executable {
    BRAKMOR_REFLECTED(DelayedSelfDeactivate, Executable)

public:
    float DeactivationDelay = 0;

    void Activate() override;
    // Called by name ("DeactivateMe").
    void DeactivateMe();
};

}  // namespace KorVane::Behaviour
