#pragma once
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Bounds.h"
#include "framework/Combat/Fragments/CombinedMeshGridItem.h"
#include "framework/Combat/Fragments/CombinedMeshRegion.h"
#include "framework/Helpers/Singleton.h"
#include "framework/Helpers/UniqueQueue.h"

namespace KorVane::Combat::Fragments {

class CombinedMeshChunk;

// Sorts static pieces into a flat grid of square cells over the world and merges each cell's
// pieces into one mesh per chunk, one chunk from the queue every 0.25 s after the first 5 s.
// Merged chunks draw together per square block of REGION_CELLS x REGION_CELLS grid cells.
class CombinedMeshChunksManager : public Helpers::Singleton<CombinedMeshChunksManager> {
    BRAKMOR_REFLECTED(CombinedMeshChunksManager, Engine::Component)

public:
    static void DeclareFields(Engine::TypeBuilder<CombinedMeshChunksManager>& type);

    static constexpr int REGION_CELLS = 8;

    int MinNumberOfFragmentsToCombine = 24;

    const Engine::Bounds& WorldBounds() const { return bounds_; }
    void SetWorldBounds(const Engine::Bounds& bounds);
    float ChunkDimensions() const { return chunkDimensions_; }
    void SetChunkDimensions(float value);
    int CountChunks() const { return numChunksX_ * numChunksZ_; }
    int NumChunksX() const { return numChunksX_; }
    int NumChunksZ() const { return numChunksZ_; }
    Engine::Vector3 GridWorldStartPosition() const { return gridWorldStartPosition_; }
    int CombineQueueCount() const { return static_cast<int>(combineQueue_.Count()); }
    const std::vector<Engine::Ref<CombinedMeshChunk>>& CombinedMeshChunks() const { return combinedMeshChunks_; }

    bool AddFragment(Engine::SceneObject& object);
    bool AddFragmentNoCombine(Engine::SceneObject& object);
    void ForceCombineLooseFragments(int minFragmentsCount = 2);
    // Static scenery handed over without merging waits in its grid cells until frozen fragments
    // fill them, which in most cells never happens. A finished level cell calls this with its
    // own node: its waiting pieces move into chunks, and every chunk among them that lists at
    // least minFragmentsCount pieces is queued.
    void CombinePendingUnder(const Engine::SceneNode& root, int minFragmentsCount = 2);
    void AddToCombineQueue(CombinedMeshChunk& chunk);
    CombinedMeshChunk* AddCombinedMeshChunk();
    void ProcessCombineQueue();
    // Merges the chunk now and redraws its region.
    void Combine(CombinedMeshChunk& chunk);
    int RegionCount() const { return static_cast<int>(regions_.size()); }

    int GetGridXFromWorldPositionX(float x) const;
    int GetGridZFromWorldPositionZ(float z) const;
    // The grid cell of a world position; null outside the grid.
    CombinedMeshGridItem* GridItemAt(Engine::Vector3 position);

    void OnCreate() override;
    void OnDestroy() override;

private:
    void InitializeGrid();
    CombinedMeshRegion* RegionAt(Engine::Vector3 position);

    Engine::Bounds bounds_{{0, 0, 0}, {500, 10, 500}};
    float chunkDimensions_ = 10;
    bool isDirty_ = true;
    int numChunksX_ = 0;
    int numChunksZ_ = 0;
    Engine::Vector3 gridWorldStartPosition_;
    std::vector<CombinedMeshGridItem> combinedMeshGrid_;  // x-major: [x * numChunksZ + z]
    std::vector<Engine::Ref<CombinedMeshChunk>> combinedMeshChunks_;
    // Plain pointers keep the set's hashes stable; a chunk destroyed while queued is skipped.
    Helpers::UniqueQueue<const CombinedMeshChunk*> combineQueue_{16};
    std::map<std::pair<int, int>, Engine::Ref<CombinedMeshRegion>> regions_;
};

}  // namespace KorVane::Combat::Fragments
