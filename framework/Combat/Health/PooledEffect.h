#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/pool/IPoolable.h"

namespace KorVane::Combat::Health {

// A short-lived pooled effect (flash, impact, blast): grows from StartScale to EndScale times
// its template scale over Lifetime seconds of scaled time, then returns the pooled instance it
// belongs to. Put it on a child when something else scales the instance's root.
class PooledEffect : public Engine::Component, public Engine::IPoolable {
    BRAKMOR_REFLECTED(PooledEffect, Engine::Component)

public:
    float Lifetime = 0.5f;
    float StartScale = 1;
    float EndScale = 1;

    void DespawnMe();

    void OnCreate() override;
    void OnUpdate() override;
    void OnSpawned() override;
    void OnDespawned() override;

private:
    Engine::Vector3 templateScale_ = Engine::Vector3::One();
    float age_ = 0;
};

}  // namespace KorVane::Combat::Health
