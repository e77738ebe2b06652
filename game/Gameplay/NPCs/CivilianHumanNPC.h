#pragma once
#include "game/Gameplay/NPCs/HumanNPC.h"

namespace Brakmor {

// A civilian: strolls between hideouts while relaxed, runs to escape points when alarmed.
class CivilianHumanNPC : public HumanNPC {
    BRAKMOR_REFLECTED(CivilianHumanNPC, HumanNPC)

public:
    static constexpr float PROBABILITY_OF_WALKING_AROUND = 0.15f;

    void GameplayUpdate() override;
};

}  // namespace Brakmor
