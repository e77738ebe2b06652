/*
 * Describes a cell's settings to the type system and computes the box around its areas on demand.
 */
#include "game/Gameplay/LevelGeneration/CellConfig.h"

namespace Brakmor::LevelGeneration {

BRAKMOR_REFLECT(CellConfig) {
    type.Field("ChunkAreas", &CellConfig::ChunkAreas);
    type.Field("CellIcon", &CellConfig::CellIcon);
    type.Field("CellChunkDensity", &CellConfig::CellChunkDensity);
    type.Field("CellMinNumberOfChunks", &CellConfig::CellMinNumberOfChunks);
    type.Field("CellMinNumberOfEnemies", &CellConfig::CellMinNumberOfEnemies);
    type.Field("CellRelativeNumberOfEnemies", &CellConfig::CellRelativeNumberOfEnemies);
    type.Field("CellLOD", &CellConfig::CellLOD);
    type.Field("MaximumRotation", &CellConfig::MaximumRotation);
}

// Starts from the first area's box, because a default box would pull its own position into the
// union. Areas changed after the result is cached no longer affect it.
Engine::Bounds CellConfig::GetBounds() {
    if (cellBoundsCalculated_ || ChunkAreas.empty()) return cellBounds_;
    cellBounds_ = ChunkAreas.front().Bounds;
    for (size_t i = 1; i < ChunkAreas.size(); ++i) cellBounds_.Encapsulate(ChunkAreas[i].Bounds);
    cellBoundsCalculated_ = true;
    return cellBounds_;
}

}  // namespace Brakmor::LevelGeneration
