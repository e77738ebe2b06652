#pragma once
#include "engine/pool/IPoolable.h"
#include "framework/Behaviour/Executable/Executable.h"

namespace KorVane::Behaviour {

// Returns its object to the pool, after DespawnDelay seconds of game time; a return by
// anyone else cancels the pending one.
class DelayedSelfDespawn : public Executable, public Engine::IPoolable {
    BRAKMOR_REFLECTED(DelayedSelfDespawn, Executable)

public:
    float DespawnDelay = 0;

    void Activate() override;
    // Called by name ("DespawnMe").
    void DespawnMe();

    void OnDespawned() override;
};

}  // namespace KorVane::Behaviour
