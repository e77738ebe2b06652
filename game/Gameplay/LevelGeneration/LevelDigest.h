#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Brakmor::LevelGeneration {

class LevelGenerator;

// The placed chunks of a generated level, for determinism checks: their names and world poses.
class LevelDigest {
public:
    struct PlacedChunk {
        std::string name;
        Engine::Vector3 position;
        Engine::Quaternion rotation;
        bool operator==(const PlacedChunk&) const = default;
    };

    // In cell order, then placement order.
    static std::vector<PlacedChunk> PlacedChunks(const LevelGenerator& generator);
    // FNV-1a 64 over the names and the float bits of the poses.
    static uint64_t Compute(const LevelGenerator& generator);
    // Loads the gameplay scene (content root already set), has its level director load the
    // level, as the game does, and returns the digest with the count of chunks; for tools that
    // print digests. None (logged) when the scene, its generator or its director is missing or
    // the level has no chunks.
    static std::optional<uint64_t> GenerateAndCompute(int levelNumber, int& chunkCount);
};

}  // namespace Brakmor::LevelGeneration
