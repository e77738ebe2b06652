#pragma once
#include <string>

namespace Brakmor {
class NPC;
}

namespace Brakmor::LevelGeneration {

// One result of an NPC search; ordered by score alone.
struct NPCScoreDistance {
    NPC* npc = nullptr;
    float score = 0;
    float distance = 0;

    bool operator<(const NPCScoreDistance& other) const { return score < other.score; }
    // "name (score: s, distance: d)"
    std::string ToString() const;
};

}  // namespace Brakmor::LevelGeneration
