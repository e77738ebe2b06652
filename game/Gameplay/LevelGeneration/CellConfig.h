#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/TypeBuilder.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "game/Gameplay/LevelGeneration/ChunkArea.h"

namespace Brakmor::LevelGeneration {

// One cell of a level as set in the scene: its areas and growth settings.
struct CellConfig {
    BRAKMOR_RECORD(CellConfig)

public:
    std::vector<ChunkArea> ChunkAreas;
    Engine::AssetRef<Engine::Sprite> CellIcon;  // never read
    Engine::Vector2 CellChunkDensity;           // minimum, maximum
    int32_t CellMinNumberOfChunks = 1;          // never read
    uint8_t CellMinNumberOfEnemies = 1;
    float CellRelativeNumberOfEnemies = 0;
    LevelGeneration::CellLOD CellLOD = LevelGeneration::CellLOD::Low;
    float MaximumRotation = 45;

    // The union of the areas' boxes, computed on the first call with at least one area and
    // cached; with no areas the (zero) cache without marking it computed.
    Engine::Bounds GetBounds();

private:
    Engine::Bounds cellBounds_;
    bool cellBoundsCalculated_ = false;
};

}  // namespace Brakmor::LevelGeneration
