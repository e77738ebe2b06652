/*
 * Activates when a contact begins with an object whose layer is in the mask.
 */
#include "framework/Behaviour/Trigger/OnCollision.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Contact.h"
#include "framework/Helpers/Extensions/LayerMaskExtensions.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(OnCollision) { type.Field("CollisionLayerMask", &OnCollision::CollisionLayerMask); }

void OnCollision::OnContactBegin(const Engine::Contact& contact) {
    // Contacts without a collider are dropped before their object's layer is read.
    if (!contact.collider) return;
    if (LayerMaskExtensions::Contains(static_cast<std::uint32_t>(CollisionLayerMask), contact.Object().Layer()))
        Activate();
}

}  // namespace KorVane::Behaviour
