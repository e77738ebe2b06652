#pragma once
#include <cstdint>

namespace KorVane::Combat::Health {

// Which kinds of contact an attack reacts to.
enum class AttackMode : std::uint8_t { None = 0, Trigger = 1, Collider = 2, Both = 3 };

}  // namespace KorVane::Combat::Health
