#pragma once
#include <vector>

#include "engine/core/TypeBuilder.h"
#include "game/Gameplay/LevelGeneration/Randomness/WindowOpenedClosedAngle.h"

namespace Brakmor::LevelGeneration {

// Opens or closes its windows at random: one draw for all, or one per window.
class RandomWindowOpener : public Engine::Component {
    BRAKMOR_REFLECTED(RandomWindowOpener, Engine::Component)

public:
    std::vector<WindowOpenedClosedAngle> Windows;
    float WindowOpenProbability = 0;
    bool SeparateWindowHandling = false;
    bool RandomizeOnAwake = true;

    void OnCreate() override;
    virtual void Randomize();
    virtual void SetWindowAngle(bool open);
    virtual void CloseAll() { SetWindowAngle(false); }
    virtual void OpenAll() { SetWindowAngle(true); }
};

}  // namespace Brakmor::LevelGeneration
