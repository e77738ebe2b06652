/*
 * Switches its object on or off by the detail level of the cell being built.
 */
#include "game/Gameplay/LevelGeneration/Randomness/LevelOfDetailObjectActivation.h"

#include "engine/core/SceneObject.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/LevelGeneration/Randomness/LevelDressing.h"

namespace Brakmor::LevelGeneration {

BRAKMOR_REFLECT(LevelOfDetailObjectActivation) {
    type.Field("MinLevelOfDetail", &LevelOfDetailObjectActivation::MinLevelOfDetail);
}

void LevelOfDetailObjectActivation::Activate() {
    const Cell* cell = LevelDressing::CurrentCell();
    // Outside cell building the object keeps the active state it already has.
    if (!cell) return;
    // Relies on the enum's order: a minimum of Medium (1) is on in a High (2) cell and off in a
    // Low (0) one.
    Owner().SetActive(cell->Config().CellLOD >= MinLevelOfDetail);
}

}  // namespace Brakmor::LevelGeneration
