/*
 * Applies the configured removal to whatever object begins contact with the zone, either to the
 * whole object or just to its rigid body.
 */
#include "framework/Combat/Fragments/KillZone.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"

namespace KorVane::Combat::Fragments {

BRAKMOR_REFLECT(KillZone) { type.Field("Behaviour", &KillZone::Behaviour); }

void KillZone::OnContactBegin(const Engine::Contact& contact) {
    if (!contact.collider) return;
    Engine::SceneObject& other = contact.Object();
    // An object destroyed earlier may still report a contact, and must not be handled twice.
    if (other.IsDestroyed()) return;
    Engine::RigidBody* body = other.GetComponent<Engine::RigidBody>();
    switch (Behaviour) {
        case KillZoneBehaviour::Destroy: Engine::World::Current().Destroy(other); break;
        case KillZoneBehaviour::Deactivate: other.SetActive(false); break;
        case KillZoneBehaviour::DestroyRigidbody:
            // Only the body component goes; the object and its other components stay in the scene.
            if (body) Engine::World::Current().Destroy(*body);
            break;
        case KillZoneBehaviour::DeactivateRigidbody:
            if (body) body->SetKinematic(true);
            break;
    }
}

}  // namespace KorVane::Combat::Fragments
