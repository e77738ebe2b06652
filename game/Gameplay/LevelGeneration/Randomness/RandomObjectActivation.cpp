/*
 * Switches a scene object on or off for the cell being dressed, at creation or whenever Randomize
 * is called; without a current cell the object keeps its state.
 */
#include "game/Gameplay/LevelGeneration/Randomness/RandomObjectActivation.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/LevelGeneration/Randomness/LevelDressing.h"

namespace Brakmor::LevelGeneration {

BRAKMOR_REFLECT(RandomObjectActivation) {
    type.Field("Probability", &RandomObjectActivation::Probability);
    type.Field("MinLevelOfDetail", &RandomObjectActivation::MinLevelOfDetail);
    type.Field("NeededDaylightState", &RandomObjectActivation::NeededDaylightState);
    type.Field("RandomizeOnAwake", &RandomObjectActivation::RandomizeOnAwake);
}

void RandomObjectActivation::OnCreate() {
    if (RandomizeOnAwake) Randomize();
}

void RandomObjectActivation::Randomize() {
    const Cell* cell = LevelDressing::CurrentCell();
    if (!cell) return;
    const float v = Engine::Random::Value();
    const auto daylight = static_cast<uint8_t>(LevelDressing::CurrentDaylightState());
    // The mask test fails if the current daylight has a flag outside NeededDaylightState: needing
    // 1 in daylight 2 leaves 2 & ~1 = 2, so inactive, while 255 accepts both.
    const bool active = cell->Config().CellLOD >= MinLevelOfDetail && v <= Probability &&
                        (daylight & static_cast<uint8_t>(~NeededDaylightState)) == 0;
    Owner().SetActive(active);
}

}  // namespace Brakmor::LevelGeneration
