/*
 * Adds model swapping and a first-hit reaction to the destructible base class. Damage and death
 * both lead to the reaction, while the damage model hooks switch the two models in opposite
 * directions.
 */
#include "game/Gameplay/Props/DestructibleProp.h"

#include "engine/core/SceneObject.h"

namespace Brakmor {

BRAKMOR_REFLECT(DestructibleProp) {
    type.Field("LivingModel", &DestructibleProp::LivingModel);
    type.Field("DamageModel", &DestructibleProp::DamageModel);
    type.Field("DeactivateOnHit", &DestructibleProp::DeactivateOnHit);
    type.Field("StopOnHit", &DestructibleProp::StopOnHit);
}

// Reacts here too, so a death that did not come through DamageReceived still switches the object
// and the effect off.
void DestructibleProp::Die() {
    DestructibleBaseClass::Die();
    FirstHitReaction();
}

void DestructibleProp::DamageReceived(float) { FirstHitReaction(); }

// Keeps no flag of its own: a later hit finds the object already inactive and leaves it.
void DestructibleProp::FirstHitReaction() {
    if (Engine::SceneObject* object = DeactivateOnHit.Get(); object && object->ActiveSelf()) object->SetActive(false);
    if (Engine::ParticleSystem* effect = StopOnHit.Get()) effect->Stop(true);
}

void DestructibleProp::EnableDamageModel() {
    DestructibleBaseClass::EnableDamageModel();
    if (Engine::SceneObject* living = LivingModel.Get()) living->SetActive(false);
    // Each model is optional, so a prop with just one of them still switches that one.
    if (Engine::SceneObject* damage = DamageModel.Get()) damage->SetActive(true);
}

void DestructibleProp::DisableDamageModel() {
    DestructibleBaseClass::DisableDamageModel();
    if (Engine::SceneObject* living = LivingModel.Get()) living->SetActive(true);
    if (Engine::SceneObject* damage = DamageModel.Get()) damage->SetActive(false);
}

}  // namespace Brakmor
