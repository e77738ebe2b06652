/*
 * Collects the pieces of one grid cell until there are enough for a chunk, then passes later ones
 * straight to that chunk. AddFragment can trigger the merge itself, while the other two paths
 * leave it to the manager's queue. If the chunk is destroyed its reference reads null and the cell
 * starts collecting again.
 */
#include "framework/Combat/Fragments/CombinedMeshGridItem.h"

#include <algorithm>

#include "framework/Combat/Fragments/CombinedMeshChunk.h"
#include "framework/Combat/Fragments/CombinedMeshChunksManager.h"

namespace KorVane::Combat::Fragments {

void CombinedMeshGridItem::AddFragment(Engine::SceneObject& object, CombinedMeshChunksManager& manager) {
    if (CombinedMeshChunk* chunk = chunk_.Get()) {
        chunk->Add(object);
        return;
    }
    fragments_.emplace_back(&object);
    // With a capacity of 24, 23 pieces wait and the 24th creates the chunk and takes them all
    // along.
    if (static_cast<int>(fragments_.size()) < capacity_) return;
    CombinedMeshChunk* chunk = manager.AddCombinedMeshChunk();
    chunk_ = chunk;
    if (chunk) chunk->Add(fragments_, true);
    fragments_.clear();
}

void CombinedMeshGridItem::AddFragmentNoCombine(Engine::SceneObject& object) {
    if (CombinedMeshChunk* chunk = chunk_.Get()) {
        chunk->AddWithoutCombine(object);
        return;
    }
    // The 25th piece in a list of 24 raises the capacity to 48; a capacity of 0 becomes 4, since
    // doubling it would change nothing.
    if (static_cast<int>(fragments_.size()) == capacity_) capacity_ = capacity_ > 0 ? capacity_ * 2 : 4;
    fragments_.emplace_back(&object);
}

CombinedMeshChunk* CombinedMeshGridItem::MovePendingUnder(const Engine::SceneNode& root,
                                                          CombinedMeshChunksManager& manager) {
    // Dead references must go first, because the test below dereferences each one.
    std::erase_if(fragments_, [](const Engine::Ref<Engine::SceneObject>& ref) { return !ref; });
    const auto under = [&](const Engine::Ref<Engine::SceneObject>& ref) { return ref->Node().IsChildOf(root); };
    if (std::none_of(fragments_.begin(), fragments_.end(), under)) return chunk_.Get();
    if (!chunk_) chunk_ = manager.AddCombinedMeshChunk();
    CombinedMeshChunk* chunk = chunk_.Get();
    if (!chunk) return nullptr;
    for (const auto& ref : fragments_)
        if (under(ref)) chunk->AddWithoutCombine(*ref.Get());
    // The test runs again here, so the pieces must still be under root after being added to the
    // chunk.
    std::erase_if(fragments_, under);
    return chunk;
}

}  // namespace KorVane::Combat::Fragments
