/*
 * Names the stages a menu passes through; it starts and ends Hidden.
 */
#pragma once
#include <cstdint>

namespace KorVane::Menus {

enum class MenuState : std::uint8_t { Opening = 0, Visible = 1, Closing = 2, Hidden = 3 };

}  // namespace KorVane::Menus
