#pragma once
#include <cstdint>

namespace Brakmor {

// Stored in templates as a byte. Hideout, Defend and Cover are one value.
enum class WaypointType : std::uint8_t {
    Hideout = 0,
    Defend = 0,
    Cover = 0,
    Escape = 1,
    SpawnAny = 40,
    SpawnPlayer = 41,
    SpawnCivilian = 42,
    SpawnEnemy = 43,
    Waypoint = 99,
};

// The stances a human may take at a waypoint (flags).
enum class Stance : std::uint8_t { None = 0, Stand = 1, Crouch = 2, Prone = 4 };
constexpr bool EnumIsFlags(Stance) { return true; }

}  // namespace Brakmor
