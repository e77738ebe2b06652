/*
 * Answers questions about the cell being built and the hour by asking the current level director
 * on each call, keeping no state. Missing links give a neutral answer instead of an error.
 */
#include "game/Gameplay/LevelGeneration/Randomness/LevelDressing.h"

#include "game/Gameplay/Level/ILevelDirector.h"
#include "game/Gameplay/LevelGeneration/Cell.h"

namespace Brakmor::LevelGeneration {

Cell* LevelDressing::CurrentCell() {
    const ILevelDirector* director = ILevelDirector::Current();
    return director ? director->CurrentCell() : nullptr;
}

CellLOD LevelDressing::CurrentCellLOD() {
    const Cell* cell = CurrentCell();
    // Without a current cell, dressing is treated as if in the lowest detail.
    return cell ? cell->Config().CellLOD : CellLOD::Low;
}

KorVane::Gameplay::DaylightState LevelDressing::CurrentDaylightState() {
    const ILevelDirector* director = ILevelDirector::Current();
    const KorVane::Gameplay::DayTime* time = director ? director->LevelDayTime() : nullptr;
    return time ? time->GetDaylightState() : KorVane::Gameplay::DaylightState::None;
}

}  // namespace Brakmor::LevelGeneration
