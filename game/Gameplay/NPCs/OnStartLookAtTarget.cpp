/*
 * Turns on the look at the target for a human on the same object, then removes this component at
 * once.
 */
#include "game/Gameplay/NPCs/OnStartLookAtTarget.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/Gameplay/NPCs/HumanNPC.h"

namespace Brakmor {

BRAKMOR_REFLECT(OnStartLookAtTarget) {}

void OnStartLookAtTarget::OnStart() {
    if (HumanNPC* human = Owner().GetComponent<HumanNPC>()) human->LookAtTarget();
    Engine::World::Current().Destroy(*this);
}

}  // namespace Brakmor
