#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace KorVane::Combat::Fragments {

class CombinedMeshChunk;
class CombinedMeshChunksManager;

// One grid cell: pieces waiting for the cell's chunk, then the chunk itself.
class CombinedMeshGridItem {
public:
    explicit CombinedMeshGridItem(int capacity) : capacity_(capacity) {
        fragments_.reserve(static_cast<size_t>(capacity));
    }

    // Creates the cell's chunk and merges at once when the pending list reaches its capacity.
    void AddFragment(Engine::SceneObject& object, CombinedMeshChunksManager& manager);
    // Never merges; a full pending list doubles its capacity, which raises AddFragment's threshold.
    void AddFragmentNoCombine(Engine::SceneObject& object);
    // Moves the live pending pieces under root into the cell's chunk (made when missing) and
    // drops the dead ones; pieces of other subtrees keep waiting. The chunk, or null when
    // nothing was moved and the cell has none.
    CombinedMeshChunk* MovePendingUnder(const Engine::SceneNode& root, CombinedMeshChunksManager& manager);

    const std::vector<Engine::Ref<Engine::SceneObject>>& Fragments() const { return fragments_; }
    int Capacity() const { return capacity_; }
    CombinedMeshChunk* Chunk() const { return chunk_.Get(); }

private:
    std::vector<Engine::Ref<Engine::SceneObject>> fragments_;
    // Kept by hand: the threshold follows the list's capacity, which must not depend on the
    // standard library's growth policy.
    int capacity_;
    Engine::Ref<CombinedMeshChunk> chunk_;
};

}  // namespace KorVane::Combat::Fragments
