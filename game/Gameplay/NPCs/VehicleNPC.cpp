/*
 * Handles a stationary vehicle's reaction to damage, its bounds and its change into a wreck.
 * Creation caches the living model's colliders, which GetBounds later measures, and the rigid body
 * that EnableDamageModel throws upward. Projectile damage leads through DamageReceived to
 * HandleAttackBehaviour, which looks for a target only if the weapon has rounds.
 */
#include "game/Gameplay/NPCs/VehicleNPC.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Combat/Projectiles/Projectile.h"
#include "framework/Helpers/Extensions/BoundsExtensions.h"
#include "game/Gameplay/Level/ILevelDirector.h"

namespace Brakmor {

BRAKMOR_REFLECT(VehicleNPC) {
    type.Field("LivingModel", &VehicleNPC::LivingModel);
    type.Field("DamageModel", &VehicleNPC::DamageModel);
}

void VehicleNPC::OnCreate() {
    NPC::OnCreate();
    if (const Engine::SceneObject* living = LivingModel.Get()) {
        std::vector<Engine::Collider*> colliders;
        living->GetComponents(colliders);
        livingModelColliders_.assign(colliders.begin(), colliders.end());
    }
    EnableOutline(false);
    SetMovementAllowed(false);
    const ILevelDirector* director = ILevelDirector::Current();
    SetCell(director ? director->CurrentCell() : nullptr);
    // A body on the vehicle itself takes precedence; the wreck's own is only the fallback, and
    // with neither the wreck simply appears without a throw.
    damageModelRigidbody_ = Owner().GetComponent<Engine::RigidBody>();
    if (!damageModelRigidbody_)
        if (const Engine::SceneObject* wreck = DamageModel.Get())
            damageModelRigidbody_ = wreck->GetComponent<Engine::RigidBody>();
}

bool VehicleNPC::ArmedAndLoaded() const {
    const KorVane::Combat::Weapons::Weapon* weapon = Weapon.Get();
    return weapon && !weapon->IsMagEmpty();
}

void VehicleNPC::EnableDamageModel() {
    NPC::EnableDamageModel();
    if (Engine::SceneObject* living = LivingModel.Get()) living->SetActive(false);
    if (Engine::SceneObject* wreck = DamageModel.Get()) wreck->SetActive(true);
    if (Engine::RigidBody* body = damageModelRigidbody_.Get()) {
        // A kinematic body doesn't respond to forces, so this must come before the impulse.
        body->SetKinematic(false);
        // The throw is nearly vertical: at most 150 on each horizontal axis, about 212 combined,
        // against at least 2500 upward, which is under 5 degrees of tilt.
        body->AddForce({Engine::Random::Range(-WRECK_SIDEWAYS_IMPULSE, WRECK_SIDEWAYS_IMPULSE),
                        Engine::Random::Range(WRECK_MIN_UPWARD_IMPULSE, WRECK_MAX_UPWARD_IMPULSE),
                        Engine::Random::Range(-WRECK_SIDEWAYS_IMPULSE, WRECK_SIDEWAYS_IMPULSE)},
                       Engine::ForceMode::Impulse);
    }
}

void VehicleNPC::DisableDamageModel() {
    NPC::DisableDamageModel();
    if (Engine::SceneObject* living = LivingModel.Get()) living->SetActive(true);
    if (Engine::SceneObject* wreck = DamageModel.Get()) wreck->SetActive(false);
}

// Only projectile hits provoke an answer; other damage returns early. AlarmPos becomes the
// position of the weapon that fired, not the point of impact. If that weapon isn't a component,
// AlarmPos keeps its old value and the vehicle still attacks.
void VehicleNPC::DamageReceived(float) {
    if (!IsAlive()) return;
    const KorVane::Combat::Health::Health* health = Health.Get();
    const auto* projectile =
        health ? dynamic_cast<const KorVane::Combat::Projectiles::Projectile*>(health->LastAttackFrom()) : nullptr;
    if (!projectile) return;
    if (const auto* weapon = dynamic_cast<const Engine::Component*>(projectile->Weapon.Get()))
        AlarmPos = weapon->Node().Position();
    HandleAttackBehaviour();
}

void VehicleNPC::HandleAttackBehaviour() {
    if (ArmedAndLoaded()) FindBestTarget();
}

void VehicleNPC::DeactivatePhysicsSimulation() {
    EnableOutline(false);
    // A wreck only loses its outline; its state and enabled flag stay as they were.
    if (!IsAlive()) return;
    npcState_ = NPCState::Relaxed;
    SetAsTarget(nullptr);
    SetEnabled(false);
}

// Measured anew on each call, leaving out colliders that no longer exist.
Engine::Bounds VehicleNPC::GetBounds() const {
    std::vector<Engine::Collider*> live;
    for (const auto& r : livingModelColliders_)
        if (Engine::Collider* c = r.Get()) live.push_back(c);
    return BoundsExtensions::FromColliders(live);
}

}  // namespace Brakmor
