#pragma once
#include <cstdint>

namespace KorVane::Combat::Weapons {

// Burst: every muzzle at once; Sequence: the muzzles take turns; Random: a random muzzle.
enum class WeaponFireMode : std::uint8_t { Burst = 0, Sequence = 1, Random = 2 };

}  // namespace KorVane::Combat::Weapons
