#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "framework/Gameplay/LevelView.h"

namespace KorVane::Gameplay {

// One live row of the level grid and the grid row it shows now.
struct LevelsRow {
    std::vector<Engine::Ref<LevelView>> Views;
    int RowNum = 0;
};

}  // namespace KorVane::Gameplay
