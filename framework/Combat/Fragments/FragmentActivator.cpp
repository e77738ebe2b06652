/*
 * Turns a fragment's collider object into a moving body and updates the parent it came from.
 * Callers look up the storage and its node first, then pass both to Activate. Activate moves the
 * object, gives it a body, starts its fragment props and only then deals with the old parent,
 * which needs the final body mass and the cleared static flag.
 */
#include "framework/Combat/Fragments/FragmentActivator.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "framework/Combat/Fragments/FragmentsStorage.h"
#include "framework/Combat/Fragments/IFragParent.h"
#include "framework/Combat/Fragments/IFragmentProps.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Helpers/Constants.h"

namespace KorVane::Combat::Fragments {

FragmentsStorage* FragmentActivator::StorageFor(Engine::Collider& fragment) {
    const Gameplay::GameManager* manager = Gameplay::GameManager::Instance();
    return manager ? manager->GetFragmentsParent(fragment) : nullptr;
}

Engine::SceneNode* FragmentActivator::StorageNode(FragmentsStorage* storage) {
    // A storage destroyed since it was looked up is treated like none at all.
    if (storage && !storage->IsDestroyed()) return &storage->Node();
    const Gameplay::GameManager* manager = Gameplay::GameManager::Instance();
    return manager ? manager->GetSpawnParent() : nullptr;
}

void FragmentActivator::Activate(Engine::Collider& fragment, FragmentsStorage* storage,
                                 Engine::SceneNode* storageNode) {
    Engine::SceneObject& object = fragment.Owner();
    // Read before the move, since the parent's model and mass are adjusted at the end.
    Engine::SceneNode* oldParent = object.Node().Parent();
    // Must come before the props are activated, because FragmentProps records its local position
    // there and measures later movement from it.
    object.Node().SetParent(storageNode);

    IFragmentProps* props = object.GetComponent<IFragmentProps>();
    // Resolved after the re-parenting, so a body of the old parent no longer counts.
    Engine::RigidBody* body = fragment.AttachedRigidBody();
    if (!body) body = object.GetComponent<Engine::RigidBody>();
    if (body) {
        body->SetKinematic(false);
    } else {
        body = object.AddComponent<Engine::RigidBody>();
        const Engine::Vector3 size = fragment.WorldBounds().Size();
        // Without props the mass comes from the world bounding box: 0.5 x 0.2 x 0.1 at density
        // 1000 gives 10. A cube of side 0.04 gives 0.064 and is raised to 0.1. A body that already
        // existed keeps its mass.
        const float mass = props ? props->FragmentMass() : size.x * size.y * size.z * DEFAULT_DENSITY;
        body->SetMass(std::max(mass, MIN_BODY_MASS));
    }
    if (props) props->Activate(*body, storage);
    object.SetLayer(Helpers::Constants::DYNAMIC_ENVIRONMENT_LAYER);
    // A moving piece is no static scenery: the parent below hands its static pieces to the merger.
    object.SetStatic(false);

    if (!oldParent) return;
    Engine::SceneObject& parent = oldParent->Owner();
    if (IFragParent* fragParent = parent.GetComponent<IFragParent>()) {
        fragParent->ActivateFragmentRenderers(true);
        // Removing the component makes the switch happen once per parent; the cast is needed
        // because the interface itself is not a component.
        if (auto* component = dynamic_cast<Engine::Component*>(fragParent))
            Engine::World::Current().Destroy(*component);
    }
    if (auto* parentBody = parent.GetComponent<Engine::RigidBody>()) {
        // A parent of mass 50 losing a piece of 10 goes on with 40, and starts to move freely if
        // it was kinematic.
        parentBody->SetMass(std::max(parentBody->Mass() - body->Mass(), MIN_BODY_MASS));
        parentBody->SetKinematic(false);
    }
}

}  // namespace KorVane::Combat::Fragments
