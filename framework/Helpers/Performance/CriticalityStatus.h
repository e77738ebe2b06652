/*
 * Defines three grades for a measured figure, numbered by rising severity.
 */
#pragma once
#include <cstdint>

namespace KorVane::Helpers::Performance {

enum class CriticalityStatus : std::uint8_t { Good = 0, Warning = 1, Critical = 2 };

}  // namespace KorVane::Helpers::Performance
