#pragma once
#include "framework/Menus/BasicMenu.h"

namespace KorVane::Menus {

// The framework's options screen: the standard menu around its template's contents.
class OptionsMenu : public BasicMenu<OptionsMenu> {
    BRAKMOR_REFLECTED(OptionsMenu, BasicMenuBase)
};

}  // namespace KorVane::Menus
