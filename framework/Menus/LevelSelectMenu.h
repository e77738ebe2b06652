#pragma once
#include "framework/Menus/BasicMenu.h"

namespace KorVane::Menus {

// The level selection screen: the standard menu; its template holds the level select view.
class LevelSelectMenu : public BasicMenu<LevelSelectMenu> {
    BRAKMOR_REFLECTED(LevelSelectMenu, BasicMenuBase)
};

}  // namespace KorVane::Menus
