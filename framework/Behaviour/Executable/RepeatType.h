/*
 * Defines two repeat modes as one-byte values with fixed numbers.
 */
#pragma once
#include <cstdint>

namespace KorVane::Behaviour {

enum class RepeatType : std::uint8_t { linear = 0, pingpong = 1 };

}  // namespace KorVane::Behaviour
