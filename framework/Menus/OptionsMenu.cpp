/*
 * Registers the options menu for reflection, with no fields added.
 */
#include "framework/Menus/OptionsMenu.h"

namespace KorVane::Menus {

BRAKMOR_REFLECT(OptionsMenu) {}

}  // namespace KorVane::Menus
