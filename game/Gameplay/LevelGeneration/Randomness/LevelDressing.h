#pragma once
#include "framework/Gameplay/DayTime.h"
#include "game/Gameplay/LevelGeneration/LevelGenerationEnums.h"

namespace Brakmor::LevelGeneration {

class Cell;

// What scene dressing reads from the level director while a cell grows.
class LevelDressing {
public:
    // The cell being built; null without a director or a current cell.
    static Cell* CurrentCell();
    static CellLOD CurrentCellLOD();
    // The level's daylight; None without a director or a day time.
    static KorVane::Gameplay::DaylightState CurrentDaylightState();
};

}  // namespace Brakmor::LevelGeneration
