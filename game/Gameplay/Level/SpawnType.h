#pragma once
#include <cstdint>

namespace Brakmor {

// Which table a spawn draws its NPC from; the spawn waypoint type of a spawn type is 40 plus its value.
enum class SpawnType : uint8_t { Any = 0, Player = 1, Civilian = 2, Enemy = 3 };

}  // namespace Brakmor
