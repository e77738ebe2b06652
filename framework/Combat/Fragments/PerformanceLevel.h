#pragma once
#include <cstdint>

namespace KorVane::Combat::Fragments {

// How eagerly a storage freezes its fragments: Poor freezes anything slow, Perfect only
// sleeping bodies on the ground that have moved.
enum class PerformanceLevel : std::uint8_t { Poor = 0, Low = 1, Medium = 2, Good = 3, Perfect = 4 };

}  // namespace KorVane::Combat::Fragments
