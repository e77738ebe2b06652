#pragma once
#include <cstdint>

namespace Brakmor::LevelGeneration {

// Editor data: the byte values are stored in templates and scenes.
enum class RotationRule : uint8_t { NotAllowed = 0, MultipleOf90 = 1, Random360 = 2 };

enum class ChunkAreaTheme : uint8_t {
    None = 0,
    City = 1,
    Village = 2,
    Desert = 4,
    AbandonedCity = 8,
    Military = 16,
    Player = 32,
};

enum class AllowedNPCTeams : uint8_t { None = 0, Enemy = 1, Civilian = 2, Player = 4 };

// Both sets of bits: content gives any combination.
constexpr bool EnumIsFlags(ChunkAreaTheme) { return true; }
constexpr bool EnumIsFlags(AllowedNPCTeams) { return true; }

enum class CellLOD : uint8_t { Low = 0, Medium = 1, High = 2 };

constexpr bool SharesTheme(ChunkAreaTheme a, ChunkAreaTheme b) {
    return (static_cast<uint8_t>(a) & static_cast<uint8_t>(b)) != 0;
}

}  // namespace Brakmor::LevelGeneration
