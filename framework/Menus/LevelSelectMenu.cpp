/*
 * Registers the level select menu for reflection, with no fields added.
 */
#include "framework/Menus/LevelSelectMenu.h"

namespace KorVane::Menus {

BRAKMOR_REFLECT(LevelSelectMenu) {}

}  // namespace KorVane::Menus
