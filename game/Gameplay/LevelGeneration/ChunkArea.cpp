/*
 * Binds the data keys of a chunk area to its members through reflection, so the strings must match
 * those used in stored areas.
 */
#include "game/Gameplay/LevelGeneration/ChunkArea.h"

namespace Brakmor::LevelGeneration {

BRAKMOR_REFLECT(ChunkArea) {
    type.Field("Bounds", &ChunkArea::Bounds);
    type.Field("Rotation", &ChunkArea::Rotation);
    type.Field("AllowedThemes", &ChunkArea::AllowedThemes);
    type.Field("AllowedNPCTeams", &ChunkArea::AllowedNPCTeams);
    type.Field("ChunkRotationAllowed", &ChunkArea::ChunkRotationAllowed);
}

}  // namespace Brakmor::LevelGeneration
