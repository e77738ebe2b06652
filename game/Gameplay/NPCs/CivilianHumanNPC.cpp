/*
 * Gives a relaxed civilian a 15 percent chance per gameplay update to start walking; in other
 * states the base update runs instead.
 */
#include "game/Gameplay/NPCs/CivilianHumanNPC.h"

#include "engine/core/Random.h"

namespace Brakmor {

BRAKMOR_REFLECT(CivilianHumanNPC) {}

void CivilianHumanNPC::GameplayUpdate() {
    if (npcState_ != NPCState::Relaxed) {
        HumanNPC::GameplayUpdate();
        return;
    }
    if (Engine::Random::Value() <= PROBABILITY_OF_WALKING_AROUND) StartWalkingAround();
}

}  // namespace Brakmor
