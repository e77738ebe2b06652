/*
 * Passes the end of an animator state on to the HumanNPC on the same object, if there is one.
 */
#include "game/Gameplay/NPCs/CompletedLandingAnimation.h"

#include "engine/core/SceneObject.h"
#include "game/Gameplay/NPCs/HumanNPC.h"

namespace Brakmor {

BRAKMOR_REFLECT(CompletedLandingAnimation) {}

void CompletedLandingAnimation::OnStateExit(Engine::Animator&) {
    if (HumanNPC* human = Owner().GetComponent<HumanNPC>()) human->OnLanded();
}

}  // namespace Brakmor
