/*
 * Reduces a generated level to one 64-bit number, so two runs can be compared by their chunks'
 * names, positions and rotations. GenerateAndCompute loads the gameplay scene into a fresh world,
 * has the director build the level and hashes what PlacedChunks lists. The hash depends on order,
 * so the same chunks listed in another cell or chunk order give a different digest.
 */
#include "game/Gameplay/LevelGeneration/LevelDigest.h"

#include <bit>

#include "engine/content/Content.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/Gameplay/IGameplayManager.h"
#include "game/Gameplay/Level/ILevelDirector.h"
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
        // Feeds the low byte first by shifting, independent of the machine's byte order:
        // 0x11223344 goes in as 44, 33, 22, 11.
        for (int i = 0; i < 4; ++i) {
            hash ^= (word >> (8 * i)) & 0xFFu;
            hash *= 0x100000001B3ull;
        }
    };
    for (const PlacedChunk& c : PlacedChunks(generator)) {
        // The cast to an unsigned byte stops characters above 127 from being sign-extended where
        // char is signed.
        for (char ch : c.name) add(static_cast<uint8_t>(ch));
        for (float f :
             {c.position.x, c.position.y, c.position.z, c.rotation.x, c.rotation.y, c.rotation.z, c.rotation.w})
            add(std::bit_cast<uint32_t>(f));
    }
    return hash;
}

std::optional<uint64_t> LevelDigest::GenerateAndCompute(int levelNumber, int& chunkCount) {
    chunkCount = 0;
    Engine::World::Reset();
    Engine::Content::InstallSceneBuilder();
    std::optional<uint64_t> digest;
    if (!Engine::World::Current().LoadScene("Gameplay")) {
        Engine::Log::Error("level digest: the gameplay scene did not load");
    } else if (LevelGenerator* generator = Engine::World::Current().FindActive<LevelGenerator>(); !generator) {
        Engine::Log::Error("level digest: the gameplay scene has no level generator");
    } else if (auto* director = dynamic_cast<KorVane::Gameplay::IGameplayManager*>(ILevelDirector::Current());
               !director) {
        // Chunk templates compare their minimum level with the director's level number.
        Engine::Log::Error("level digest: the gameplay scene has no level director");
    } else {
        director->LoadLevel(levelNumber);
        // Counted right after LoadLevel returns, so the chunks have to be in place by then.
        chunkCount = static_cast<int>(PlacedChunks(*generator).size());
        // An empty level yields no digest; otherwise Compute would return its starting value as if
        // it were a result.
        if (chunkCount > 0)
            digest = Compute(*generator);
        else
            Engine::Log::Error("level digest: level " + std::to_string(levelNumber) + " has no chunks");
    }
    // Runs on the failure paths too, and only after the digest is taken, since the generator and
    // its chunks belong to this world.
    Engine::World::Reset();
    return digest;
}

}  // namespace Brakmor::LevelGeneration
