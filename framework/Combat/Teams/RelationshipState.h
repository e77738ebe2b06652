#pragma once
#include <cstdint>

namespace KorVane::Combat::Teams {

// The side of a fight. Stored as a byte; the values index the per-side kill statistics of
// the save files, so they must not change.
enum class RelationshipState : std::uint8_t { Enemy = 0, Neutral = 1, Ally = 2 };

}  // namespace KorVane::Combat::Teams
