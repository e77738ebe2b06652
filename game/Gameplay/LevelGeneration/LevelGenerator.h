#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/Task.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Bounds.h"
#include "engine/math/Curve.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavigationSurface.h"
#include "game/Gameplay/LevelGeneration/CellConfig.h"
#include "game/Gameplay/LevelGeneration/ChunkTemplate.h"

namespace Brakmor::LevelGeneration {

class Cell;
class SplineInstantiator;

// Builds a whole level: spline decorations, the hour of day, one grown cell per configured
// cell (each seeded with level + 100000 x cell index), the navigation mesh over the result,
// then the static scenery to the mesh merger one chunk per frame.
class LevelGenerator : public Engine::Component {
    BRAKMOR_REFLECTED(LevelGenerator, Engine::Component)

public:
    static const Engine::Quaternion ROTATION_IDENTITY;
    static const Engine::Quaternion ROTATION_Y90;
    // Added to the navigation box on x and z.
    static constexpr float NAV_MESH_SAFETY_EXTENTS = 10;
    static constexpr int CELL_SEED_STRIDE = 100000;

    bool RandomIsLevelBased = true;
    Engine::TemplateRef CellTemplate;
    // One per cell, in level order (content field "CellConfig").
    std::vector<CellConfig> CellConfigs;
    std::vector<Engine::TemplateRef> ChunkTemplates;
    // Placed before the cells grow (content field "SplineInstantiator").
    std::vector<Engine::Ref<SplineInstantiator>> SplineInstantiators;
    Engine::Ref<Engine::NavigationSurface> NavigationMeshSurface;
    bool UpdateNavMeshSize = true;
    Engine::Curve TimeOfDayProbabilityCurve;

    const std::vector<Engine::Ref<Cell>>& Cells() const { return cells_; }
    int CellsCount() const { return static_cast<int>(cells_.size()); }

    void GenerateLevel(int levelNumber);
    void Clear();
    Cell* CreateCell(Engine::Vector3 position, Engine::Quaternion rotation, CellConfig& config);
    void ResetChunkCountForNextCell();
    // The configured areas in level space (not the grown chunks, no yaw), x and z grown by the
    // safety extents; zero without cells.
    Engine::Bounds GetBounds(float safetyExtents);
    Engine::Bounds GetCellBounds(int index);
    // What the navigation box covers: GetBounds, grown to every chunk as it finally stands
    // (after the cells' yaw) plus the safety extents on x and z.
    Engine::Bounds GetNavigationBounds(float safetyExtents);

    void AddStaticObjectsToCombinedMeshChunksManagerAsync();
    // Sizes the mesh merger's grid to the level's box, so it takes every static piece.
    void FitCombinedMeshGrid(const Engine::Bounds& levelBounds);

    ChunkTemplate* GetVeryFirstRandomChunk(const ChunkArea& area);
    ChunkTemplate* GetFirstRandomChunk(ChunkAreaTheme allowedThemes);
    ChunkTemplate* GetNextRandomChunk();

    // The templates drawn from: the library's list when a library exists, else this one's.
    std::vector<ChunkTemplate>& ActiveChunkTemplates();
    // The level number that template limits compare against (the director's when one exists).
    int CurrentLevelNumber() const;
    // The hour drawn for the last level.
    float LastTimeOfDay() const { return lastTimeOfDay_; }

    void OnCreate() override;

private:
    void FillCandidates(ChunkAreaTheme allowedThemes);
    Engine::Task<> HandOverStaticObjects(std::vector<Engine::Ref<Cell>> cells);

    std::vector<Engine::Ref<Cell>> cells_;
    std::vector<ChunkTemplate*> tempChunkTemplates_;
    std::vector<ChunkTemplate> ownChunkTemplates_;
    std::vector<ChunkTemplate>* activeChunkTemplates_ = nullptr;
    int levelNumber_ = 0;
    float lastTimeOfDay_ = 0;
};

}  // namespace Brakmor::LevelGeneration
