/*
 * Turns one NPC search result into a line of readable text, with "none" as the name when it holds
 * no NPC.
 */
#include "game/Gameplay/LevelGeneration/NPCScoreDistance.h"

#include <sstream>

#include "engine/core/SceneObject.h"
#include "game/Gameplay/NPCs/NPC.h"

namespace Brakmor::LevelGeneration {

std::string NPCScoreDistance::ToString() const {
    std::ostringstream out;
    out << (npc ? npc->Owner().Name() : std::string("none")) << " (score: " << score << ", distance: " << distance
        << ")";
    return out.str();
}

}  // namespace Brakmor::LevelGeneration
