#pragma once
#include <cstdint>

#include <nlohmann/json.hpp>

namespace Brakmor {

class GameplayManager;

// The state of a level for tests and bug reports: level, state, cell, kills by kind, score,
// stars, the player's health and a bit-exact digest of every NPC's position and health.
class LevelReport {
public:
    // Null fields when there is no level director.
    static nlohmann::json Collect(GameplayManager* director);
    // FNV-1a 64 over every NPC of every cell in order: name, position and health bits.
    static std::uint64_t WorldDigest(const GameplayManager& director);
    static const char* StateName(const GameplayManager& director);
};

}  // namespace Brakmor
