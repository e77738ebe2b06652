#pragma once
#include <cstdint>

namespace Brakmor {

// Indexes the kill statistics: the values must not change.
enum class NPCType : std::uint8_t { Human = 0, Vehicle = 1, Structure = 2 };

}  // namespace Brakmor
