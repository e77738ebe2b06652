#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "game/Gameplay/LevelGeneration/CellConfig.h"
#include "game/Gameplay/LevelGeneration/Chunk.h"

namespace Brakmor::LevelGeneration {

class ChunkTemplate;
class LevelGenerator;

// One level section and combat stage: grows its chunks inside the areas of its configuration.
// (Its NPC register, population and waypoint lists join with the NPC and waypoint kinds.)
class Cell : public Engine::Component {
    BRAKMOR_REFLECTED(Cell, Engine::Component)

public:
    static constexpr int MAX_TEMPLATE_PLACEMENT_ITERATIONS_PER_DIRECTION = 3;
    static constexpr float AVERAGE_FLOOR_HEIGHT = 3.0f;
    static constexpr float OVERLAP_SHRINK = 0.995f;
    static constexpr const char* FRAGMENTS_STORAGE_NAME = "FragmentsStorage";

    // Every chunk of the cell in placement order.
    const std::vector<Engine::Ref<Chunk>>& Chunks() const { return chunks_; }
    const CellConfig& Config() const { return cellConfig_; }
    const ChunkArea& CurrentChunkArea() const { return currentChunkArea_; }
    float CellDensity() const { return cellDensity_; }
    bool IsActive() const { return isActive_; }
    // The child created at creation for the cell's fragments.
    Engine::SceneObject* FragmentsStorageObject() const { return fragmentsStorage_.Get(); }

    void GenerateCell(LevelGenerator& generator, CellConfig& config);
    Chunk* CreateChunk(ChunkTemplate& chunkTemplate, Engine::Vector3 point, Engine::SceneNode& areaNode, bool rotate90);
    void CreateSuccessorChunks(const Chunk& previous, const ChunkArea& area, Engine::SceneNode& areaNode, bool posZ,
                               bool posX, bool negZ, bool negX, int depth);
    bool IsOverlapping(Engine::Bounds candidate, const ChunkArea& area) const;

    // The box around all chunks, before the cell's own move and yaw.
    virtual Engine::Bounds GetBounds() const { return cellBounds_; }
    virtual float GetRandomLengthInBounds() const;
    // Floors above the cell's own height, to the nearest integer (ties to even).
    int CalculateFloorLevel(float y) const;

    // One chunk's static scenery to the mesh merger per frame; ends quietly when the cell goes.
    Engine::Task<> AddStaticObjectsToCombinedMeshChunksManagerAsync();
    static void AddStaticObjectsByParentToCombinedMeshChunksManager(Engine::SceneNode& node);

    // Set by the generator when it clears the level: the hand-over stops at once, even
    // before the engine removes the object at the end of the frame.
    void MarkRemoved() { removed_ = true; }
    bool Removed() const { return removed_; }

    Engine::Event<> OnCellBeginGameplay;
    Engine::Event<> OnCellCompleted;

    void OnCreate() override;

private:
    bool TryPlace(ChunkTemplate& t, int direction, bool rotated, const Engine::Bounds& previous,
                  Engine::SceneNode& areaNode, const ChunkArea& area, Chunk*& placed);

    std::vector<Engine::Ref<Chunk>> chunks_;
    ChunkArea currentChunkArea_;
    LevelGenerator* levelGenerator_ = nullptr;  // only during growth
    Engine::Bounds cellBounds_;
    float cellDensity_ = 0;
    CellConfig cellConfig_;
    Engine::Ref<Engine::SceneObject> fragmentsStorage_;
    bool isActive_ = false;
    bool cellCompleted_ = false;
    bool removed_ = false;
};

}  // namespace Brakmor::LevelGeneration
