#include "framework/Combat/Fragments/CombinedMeshGridItem.h"

#include "framework/Combat/Fragments/CombinedMeshChunk.h"
#include "framework/Combat/Fragments/CombinedMeshChunksManager.h"

namespace KorVane::Combat::Fragments {

void CombinedMeshGridItem::AddFragment(Engine::SceneObject& object, CombinedMeshChunksManager& manager) {
    if (CombinedMeshChunk* chunk = chunk_.Get()) {
        chunk->Add(object);
        return;
    }
    fragments_.emplace_back(&object);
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
    if (static_cast<int>(fragments_.size()) == capacity_) capacity_ = capacity_ > 0 ? capacity_ * 2 : 4;
    fragments_.emplace_back(&object);
}

}  // namespace KorVane::Combat::Fragments
