/*
 * Turns the running level into a JSON object that two runs can be compared by. Collect gathers the
 * director's counters, the player's health and the NPC count, and adds the digest as text.
 * WorldDigest walks the generator's cells and their NPCs in list order, feeding names and raw
 * float bits through Mix, so a change in order alters the result as much as a change in value.
 */
#include "game/Gameplay/Level/LevelReport.h"

#include <bit>
#include <cstdio>
#include <string>

#include "engine/core/SceneObject.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/LevelGeneration/LevelGenerator.h"
#include "game/Gameplay/NPCs/NPC.h"
#include "game/Gameplay/Player/Player.h"

namespace Brakmor {

namespace {
constexpr std::uint64_t FNV_OFFSET = 1469598103934665603ull;
constexpr std::uint64_t FNV_PRIME = 1099511628211ull;

// Folds the bytes into the running hash, xor first and multiplication second. The unsigned product
// wraps modulo 2^64, and each result feeds the next byte, which makes the hash depend on byte
// order.
void Mix(std::uint64_t& h, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * FNV_PRIME;
}

// Hashes the bit pattern, not the value: the smallest rounding difference shows up, and 0.0 and
// -0.0 count as different.
void MixFloat(std::uint64_t& h, float f) {
    const auto bits = std::bit_cast<std::uint32_t>(f);
    Mix(h, &bits, sizeof bits);
}

std::string Hex(std::uint64_t v) {
    // Sixteen hex digits and the terminating zero. Padding keeps the text equally long for small
    // values.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}
}  // namespace

const char* LevelReport::StateName(const GameplayManager& director) {
    switch (director.State()) {
        case GameplayManager::LevelState::Won: return "won";
        case GameplayManager::LevelState::Lost: return "lost";
        case GameplayManager::LevelState::Playing: break;
    }
    return "playing";
}

std::uint64_t LevelReport::WorldDigest(const GameplayManager& director) {
    std::uint64_t h = FNV_OFFSET;
    const LevelGeneration::LevelGenerator* generator = director.LevelGenerator.Get();
    if (!generator) return h;
    for (const auto& cellRef : generator->Cells()) {
        const LevelGeneration::Cell* cell = cellRef.Get();
        // Cells and NPCs whose reference no longer resolves add nothing to the hash.
        if (!cell) continue;
        for (const auto& npcRef : cell->NPCs()) {
            const NPC* npc = npcRef.Get();
            if (!npc) continue;
            Mix(h, npc->Owner().Name().data(), npc->Owner().Name().size());
            const Engine::Vector3 p = npc->Node().Position();
            MixFloat(h, p.x);
            MixFloat(h, p.y);
            MixFloat(h, p.z);
            const KorVane::Combat::Health::Health* health = npc->Health.Get();
            // An NPC without a health component is hashed as one with zero health.
            MixFloat(h, health ? health->CurrentHealth() : 0.0f);
        }
    }
    return h;
}

// The director is not const because GetPlayer may look the player up and cache it. Without a
// director the result has only the level and state keys, both null.
nlohmann::json LevelReport::Collect(GameplayManager* director) {
    nlohmann::json out;
    if (!director) {
        out["level"] = nullptr;
        out["state"] = nullptr;
        return out;
    }
    out["level"] = director->LevelNumber();
    out["state"] = StateName(*director);
    out["cell"] = director->CurrentCellIndex();
    out["cells"] = director->CellsCount();
    // Names follow the index order of LevelKills, team first and kind second, so entry [0][1] is
    // reported as kills.enemy.vehicles.
    static constexpr const char* TEAMS[3] = {"enemy", "civilian", "ally"};
    static constexpr const char* KINDS[3] = {"humans", "vehicles", "structures"};
    nlohmann::json kills = nlohmann::json::object();
    for (size_t t = 0; t < 3; ++t)
        for (size_t k = 0; k < 3; ++k) kills[TEAMS[t]][KINDS[k]] = director->LevelKills()[t][k];
    out["kills"] = kills;
    out["score"] = director->GetHighscore();
    out["stars"] = director->Stars();
    const Player* player = director->GetPlayer();
    const KorVane::Combat::Health::Health* health = player ? player->Health.Get() : nullptr;
    out["playerHealth"] = health ? nlohmann::json(health->CurrentHealth()) : nlohmann::json(nullptr);
    // Counts list entries, including references that no longer resolve, which the digest skips.
    int npcs = 0;
    if (const auto* generator = director->LevelGenerator.Get())
        for (const auto& c : generator->Cells())
            if (const auto* cell = c.Get()) npcs += static_cast<int>(cell->NPCs().size());
    out["npcs"] = npcs;
    // Written as text because many JSON readers keep numbers as doubles, which are exact only up
    // to 2^53.
    out["worldDigest"] = Hex(WorldDigest(*director));
    return out;
}

}  // namespace Brakmor
