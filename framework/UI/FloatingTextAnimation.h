/*
 * Names the animations that FloatingText::Animate can choose between.
 */
#pragma once
#include <cstdint>

namespace KorVane::UI {

enum class FloatingTextAnimation : std::uint8_t { ExplodingScore = 0, RisingVanish = 1 };

}  // namespace KorVane::UI
