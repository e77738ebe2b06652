#pragma once
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/Gameplay/NPCs/NPC.h"

namespace Brakmor {

// A vehicle that fights where it stands: joins the cell being built, shoots with the NPC's own
// decision when armed, and is swapped for its wreck, thrown up, when destroyed.
class VehicleNPC : public NPC {
    BRAKMOR_REFLECTED(VehicleNPC, NPC)

public:
    static constexpr float WRECK_SIDEWAYS_IMPULSE = 150;
    static constexpr float WRECK_MIN_UPWARD_IMPULSE = 2500;
    static constexpr float WRECK_MAX_UPWARD_IMPULSE = 3500;

    Engine::Ref<Engine::SceneObject> LivingModel;
    Engine::Ref<Engine::SceneObject> DamageModel;

    Engine::RigidBody* DamageModelRigidbody() const { return damageModelRigidbody_.Get(); }

    void DamageReceived(float damage) override;
    void EnableDamageModel() override;
    void DisableDamageModel() override;
    Engine::Bounds GetBounds() const override;
    void HandleAttackBehaviour() override;
    void HandleEscapeBehaviour() override {}
    bool MoveToWaypoint(Waypoint&) override { return false; }
    bool MoveToPosition(Engine::Vector3) override { return false; }
    void UpdateWhenAlive() override {}
    void GameplayUpdate() override {}
    NPCType GetNPCType() const override { return NPCType::Vehicle; }
    void DeactivatePhysicsSimulation() override;

    void OnCreate() override;

protected:
    bool ArmedAndLoaded() const;

private:
    std::vector<Engine::Ref<Engine::Collider>> livingModelColliders_;
    Engine::Ref<Engine::RigidBody> damageModelRigidbody_;
};

}  // namespace Brakmor
