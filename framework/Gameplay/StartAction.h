#pragma once
#include <cstdint>

namespace KorVane::Gameplay {

// What the game manager does once the game may start.
enum class StartAction : std::int32_t { DoNothing = 0, ResumeCurrentLevel = 1 };

}  // namespace KorVane::Gameplay
