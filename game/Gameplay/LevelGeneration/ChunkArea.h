#pragma once
#include "engine/core/TypeBuilder.h"
#include "engine/math/Bounds.h"
#include "game/Gameplay/LevelGeneration/LevelGenerationEnums.h"

namespace Brakmor::LevelGeneration {

// A box in level space that an area's chunks must stay inside, and what may grow there.
struct ChunkArea {
    BRAKMOR_RECORD(ChunkArea)

public:
    Engine::Bounds Bounds;
    float Rotation = 0;  // yaw in degrees, applied to the area's node after growth
    ChunkAreaTheme AllowedThemes = ChunkAreaTheme::None;
    LevelGeneration::AllowedNPCTeams AllowedNPCTeams = LevelGeneration::AllowedNPCTeams::None;
    bool ChunkRotationAllowed = false;
};

}  // namespace Brakmor::LevelGeneration
