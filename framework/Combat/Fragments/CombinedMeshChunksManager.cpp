/*
 * Routes static pieces by world position to a grid cell and turns the chunks those cells fill into
 * merged meshes, grouped by region. A piece waits in its CombinedMeshGridItem or goes straight to
 * the cell's chunk, which this class creates and lists. Queued chunks are merged one per timer
 * call, and Combine then has the chunk's region rebuild its drawing. The grid is built on first
 * use after the bounds or cell size change, and a rebuild empties the cells, so set both before
 * pieces arrive.
 */
#include "framework/Combat/Fragments/CombinedMeshChunksManager.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/Combat/Fragments/CombinedMeshChunk.h"
#include "framework/Helpers/Constants.h"

namespace KorVane::Combat::Fragments {

BRAKMOR_REFLECT(CombinedMeshChunksManager) { CombinedMeshChunksManager::DeclareFields(type); }

void CombinedMeshChunksManager::DeclareFields(Engine::TypeBuilder<CombinedMeshChunksManager>& type) {
    type.Field("Bounds", &CombinedMeshChunksManager::bounds_);
    type.Field("ChunkDimensions", &CombinedMeshChunksManager::chunkDimensions_);
    type.Field("MinNumberOfFragmentsToCombine", &CombinedMeshChunksManager::MinNumberOfFragmentsToCombine);
    // OnCreate schedules this method by the same string, so the two names must change together.
    type.Method("ProcessCombineQueue", &CombinedMeshChunksManager::ProcessCombineQueue);
}

void CombinedMeshChunksManager::OnCreate() {
    Singleton::OnCreate();
    if (!IsRegisteredInstance()) return;
    ScheduleRepeating("ProcessCombineQueue", 5.0f, 0.25f);
}

void CombinedMeshChunksManager::OnDestroy() { Singleton::OnDestroy(); }

void CombinedMeshChunksManager::SetWorldBounds(const Engine::Bounds& bounds) {
    bounds_ = bounds;
    isDirty_ = true;
}

void CombinedMeshChunksManager::SetChunkDimensions(float value) {
    // The cell size is a divisor in the grid formulas, so zero and negative values become 1.
    chunkDimensions_ = std::max(value, 1.0f);
    isDirty_ = true;
}

// The extra cell per axis keeps both edges of the bounds inside, and the surplus is split evenly
// between the two sides. With center.x 0, extents.x 500 and size 10 there are 101 cells covering
// 1010 units, so the grid starts at -505; x = -500 falls in cell 0 and x = 500 in cell 100.
void CombinedMeshChunksManager::InitializeGrid() {
    const float size = chunkDimensions_;
    const Engine::Vector3 c = bounds_.center, e = bounds_.extents;
    numChunksX_ = static_cast<int>(std::floor(2 * e.x / size)) + 1;
    numChunksZ_ = static_cast<int>(std::floor(2 * e.z / size)) + 1;
    gridWorldStartPosition_ = {c.x - e.x - (size * static_cast<float>(numChunksX_) - 2 * e.x) / 2, c.y - e.y,
                               c.z - e.z - (size * static_cast<float>(numChunksZ_) - 2 * e.z) / 2};
    combinedMeshGrid_.clear();
    combinedMeshGrid_.reserve(static_cast<size_t>(numChunksX_) * static_cast<size_t>(numChunksZ_));
    // The threshold is copied into the cells here, so a later change to it takes effect only at
    // the next rebuild.
    for (int i = 0; i < numChunksX_ * numChunksZ_; ++i) combinedMeshGrid_.emplace_back(MinNumberOfFragmentsToCombine);
    isDirty_ = false;
}

int CombinedMeshChunksManager::GetGridXFromWorldPositionX(float x) const {
    return static_cast<int>((x - gridWorldStartPosition_.x) / chunkDimensions_);
}

int CombinedMeshChunksManager::GetGridZFromWorldPositionZ(float z) const {
    return static_cast<int>((z - gridWorldStartPosition_.z) / chunkDimensions_);
}

CombinedMeshGridItem* CombinedMeshChunksManager::GridItemAt(Engine::Vector3 position) {
    if (isDirty_) InitializeGrid();
    const int x = GetGridXFromWorldPositionX(position.x);
    const int z = GetGridZFromWorldPositionZ(position.z);
    if (x < 0 || z < 0 || x >= numChunksX_ || z >= numChunksZ_) return nullptr;
    // With 101 cells along z, cell (2, 3) is at index 205. The pointer is good only until the next
    // rebuild.
    return &combinedMeshGrid_[static_cast<size_t>(x) * static_cast<size_t>(numChunksZ_) + static_cast<size_t>(z)];
}

bool CombinedMeshChunksManager::AddFragment(Engine::SceneObject& object) {
    CombinedMeshGridItem* item = GridItemAt(object.Node().Position());
    if (!item) return false;
    item->AddFragment(object, *this);
    return true;
}

bool CombinedMeshChunksManager::AddFragmentNoCombine(Engine::SceneObject& object) {
    CombinedMeshGridItem* item = GridItemAt(object.Node().Position());
    if (!item) return false;
    item->AddFragmentNoCombine(object);
    return true;
}

// Reaches only pieces already listed in a chunk; those still waiting in a cell need
// CombinePendingUnder.
void CombinedMeshChunksManager::ForceCombineLooseFragments(int minFragmentsCount) {
    for (const auto& ref : combinedMeshChunks_)
        if (CombinedMeshChunk* chunk = ref.Get(); chunk && chunk->Count() >= minFragmentsCount)
            AddToCombineQueue(*chunk);
}

void CombinedMeshChunksManager::CombinePendingUnder(const Engine::SceneNode& root, int minFragmentsCount) {
    if (isDirty_) InitializeGrid();
    for (CombinedMeshGridItem& item : combinedMeshGrid_) {
        if (item.Fragments().empty()) continue;
        // A cell with an earlier chunk returns it even when none of its waiting pieces are under
        // root, so that chunk can be queued too. New chunks go into combinedMeshChunks_, not the
        // grid, so this loop stays valid.
        CombinedMeshChunk* chunk = item.MovePendingUnder(root, *this);
        if (chunk && chunk->Count() >= minFragmentsCount) AddToCombineQueue(*chunk);
    }
}

void CombinedMeshChunksManager::AddToCombineQueue(CombinedMeshChunk& chunk) { combineQueue_.Enqueue(&chunk); }

CombinedMeshChunk* CombinedMeshChunksManager::AddCombinedMeshChunk() {
    Engine::SceneObject& object = Engine::World::Current().CreateObject("CombinedMeshChunk", &Node());
    // Combine passes the merged mesh's bounds centre to RegionAt as a world position, which relies
    // on the chunk sitting unrotated at the origin.
    object.Node().SetPositionAndRotation({}, Engine::Quaternion::Identity());
    object.Node().SetLocalScale(Engine::Vector3::One());
    object.SetLayer(Helpers::Constants::STATIC_ENVIRONMENT_LAYER);
    object.SetStatic(true);
    CombinedMeshChunk* chunk = object.AddComponent<CombinedMeshChunk>();
    combinedMeshChunks_.emplace_back(chunk);
    return chunk;
}

void CombinedMeshChunksManager::ProcessCombineQueue() {
    if (combineQueue_.Count() == 0) return;
    // The dequeued pointer may be dangling, so it is only compared with the live references and
    // the match is used instead. A destroyed chunk uses up this call without any merge.
    const CombinedMeshChunk* next = combineQueue_.Dequeue();
    for (const auto& ref : combinedMeshChunks_)
        if (ref.Get() == next) {
            Combine(*ref);
            return;
        }
}

// The region is chosen at the first merge that yields a mesh and kept from then on, even if later
// pieces shift the centre. A chunk without a mesh stays without a region and tries again at its
// next merge.
void CombinedMeshChunksManager::Combine(CombinedMeshChunk& chunk) {
    chunk.CombineMeshes();
    CombinedMeshRegion* region = chunk.Region();
    if (!region) {
        const Engine::MeshFilter* filter = chunk.OwnMeshFilter();
        if (!filter || !filter->SharedMesh) return;
        region = RegionAt(filter->SharedMesh->GetBounds().center);
        if (!region) return;
        chunk.SetRegion(*region);
        region->AddChunk(chunk);
    }
    region->Rebuild();
}

CombinedMeshRegion* CombinedMeshChunksManager::RegionAt(Engine::Vector3 position) {
    const float size = chunkDimensions_ * static_cast<float>(REGION_CELLS);
    // Blocks are counted from the world origin. With cells of 10 a block is 80 wide, so x = -5
    // gives -1 and x = 5 gives 0; without floor both would truncate to 0 and the blocks around the
    // origin would be double width.
    const std::pair<int, int> key{static_cast<int>(std::floor(position.x / size)),
                                  static_cast<int>(std::floor(position.z / size))};
    // A new key yields an empty reference, so a missing region and a destroyed one are both filled
    // in below. Map entries do not move, so the reference holds while the object is created.
    Engine::Ref<CombinedMeshRegion>& ref = regions_[key];
    if (CombinedMeshRegion* region = ref.Get()) return region;
    Engine::SceneObject& object = Engine::World::Current().CreateObject("CombinedMeshRegion", &Node());
    object.Node().SetPositionAndRotation({}, Engine::Quaternion::Identity());
    object.Node().SetLocalScale(Engine::Vector3::One());
    object.SetLayer(Helpers::Constants::STATIC_ENVIRONMENT_LAYER);
    object.SetStatic(true);
    ref = object.AddComponent<CombinedMeshRegion>();
    return ref.Get();
}

}  // namespace KorVane::Combat::Fragments
