#pragma once
#include <cstdint>

#include "engine/core/TypeBuilder.h"
#include "game/Gameplay/LevelGeneration/LevelGenerationEnums.h"

namespace Brakmor::LevelGeneration {

// Active with a probability, at a sufficient detail level and only in the wanted daylight.
class RandomObjectActivation : public Engine::Component {
    BRAKMOR_REFLECTED(RandomObjectActivation, Engine::Component)

public:
    float Probability = 0;
    CellLOD MinLevelOfDetail = CellLOD::Low;
    uint8_t NeededDaylightState = 255;  // DaylightState flags: 1 day, 2 night
    bool RandomizeOnAwake = true;

    void OnCreate() override;
    // One random value (none without a current cell), drawn before any test.
    virtual void Randomize();
};

}  // namespace Brakmor::LevelGeneration
