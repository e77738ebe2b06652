#include "game/Gameplay/LevelGeneration/LevelDigest.h"

#include <bit>

#include "engine/content/Content.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/LevelGeneration/LevelGenerator.h"

namespace Brakmor::LevelGeneration {

std::vector<LevelDigest::PlacedChunk> LevelDigest::PlacedChunks(const LevelGenerator& generator) {
    std::vector<PlacedChunk> list;
    for (const auto& cellRef : generator.Cells()) {
        const Cell* cell = cellRef.Get();
        if (!cell) continue;
        for (const auto& chunkRef : cell->Chunks())
            if (const Chunk* chunk = chunkRef.Get())
                list.push_back({chunk->Name(), chunk->Node().Position(), chunk->Node().Rotation()});
    }
    return list;
}

uint64_t LevelDigest::Compute(const LevelGenerator& generator) {
    uint64_t hash = 0xCBF29CE484222325ull;
    auto add = [&hash](uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            hash ^= (word >> (8 * i)) & 0xFFu;
            hash *= 0x100000001B3ull;
        }
    };
    for (const PlacedChunk& c : PlacedChunks(generator)) {
        for (char ch : c.name) add(static_cast<uint8_t>(ch));
        for (float f : {c.position.x, c.position.y, c.position.z, c.rotation.x, c.rotation.y, c.rotation.z, c.rotation.w})
            add(std::bit_cast<uint32_t>(f));
    }
    return hash;
}

uint64_t LevelDigest::GenerateAndCompute(int levelNumber, int& chunkCount) {
    chunkCount = 0;
    Engine::World::Reset();
    Engine::Content::InstallSceneBuilder();
    if (!Engine::World::Current().LoadScene("Gameplay")) return 0;
    LevelGenerator* generator = Engine::World::Current().FindActive<LevelGenerator>();
    if (!generator) return 0;
    generator->GenerateLevel(levelNumber);
    chunkCount = static_cast<int>(PlacedChunks(*generator).size());
    const uint64_t digest = Compute(*generator);
    Engine::World::Reset();
    return digest;
}

}  // namespace Brakmor::LevelGeneration
