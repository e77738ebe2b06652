#pragma once
#include "game/Gameplay/NPCs/DestructibleBaseClass.h"

namespace Brakmor {

// Breakable scenery: its living model gives way to the damage model when it dies; the first
// hit switches one object off and stops one effect.
class DestructibleProp : public DestructibleBaseClass {
    BRAKMOR_REFLECTED(DestructibleProp, DestructibleBaseClass)

public:
    Engine::Ref<Engine::SceneObject> LivingModel;
    Engine::Ref<Engine::SceneObject> DamageModel;
    Engine::Ref<Engine::SceneObject> DeactivateOnHit;
    Engine::Ref<Engine::ParticleSystem> StopOnHit;

    void Die() override;
    void DamageReceived(float damage) override;
    void EnableDamageModel() override;
    void DisableDamageModel() override;

private:
    void FirstHitReaction();
};

}  // namespace Brakmor
