#pragma once
#include "engine/core/TypeBuilder.h"
#include "game/Gameplay/LevelGeneration/LevelGenerationEnums.h"

namespace Brakmor::LevelGeneration {

// Active only in cells whose detail level is at least MinLevelOfDetail. No random draw.
class LevelOfDetailObjectActivation : public Engine::Component {
    BRAKMOR_REFLECTED(LevelOfDetailObjectActivation, Engine::Component)

public:
    CellLOD MinLevelOfDetail = CellLOD::Low;

    void OnCreate() override { Activate(); }
    virtual void Activate();
};

}  // namespace Brakmor::LevelGeneration
