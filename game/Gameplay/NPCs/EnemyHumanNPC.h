#pragma once
#include "game/Gameplay/NPCs/HumanNPC.h"

namespace Brakmor {

// An enemy soldier: rarely wanders, and only to hideouts well away from the player's allies;
// shoots at the player unless an allied soldier is close enough; escapes to cover.
class EnemyHumanNPC : public HumanNPC {
    BRAKMOR_REFLECTED(EnemyHumanNPC, HumanNPC)

public:
    static constexpr float PROBABILITY_OF_WALKING_AROUND = 0.025f;
    static constexpr float PROBABILITY_OF_NEARER_ENEMY_SWITCH = 0.15f;
    static constexpr float MIN_IDLE_DISTANCE_TO_ALLIES = 16;
    // Allies up to this multiple of the squared attack distance are preferred to the player.
    static constexpr float ALLY_TARGET_RANGE_FACTOR = 1.3333f;

    void UpdateWhenAlive() override;
    void GameplayUpdate() override;
    void HandleEscapeBehaviour() override;
    void FindBestTarget() override;
    void StartWalkingAround() override;
};

}  // namespace Brakmor
