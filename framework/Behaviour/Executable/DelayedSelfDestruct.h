#pragma once
#include "framework/Behaviour/Executable/Executable.h"

namespace KorVane::Behaviour {

// Destroys its object, after DestructionDelay seconds of game time.
class DelayedSelfDestruct : public Executable {
    BRAKMOR_REFLECTED(DelayedSelfDestruct, Executable)

public:
    float DestructionDelay = 0;

    void Activate() override;
    // Called by name ("DestroyMe").
    void DestroyMe();
};

}  // namespace KorVane::Behaviour
