#pragma once
#include <cstdint>

namespace KorVane::Gameplay {

enum class FillingDirection : std::int32_t {
    Up = 0,    // level 1 in the bottom row
    Down = 1,  // level 1 in the top row
};

}  // namespace KorVane::Gameplay
