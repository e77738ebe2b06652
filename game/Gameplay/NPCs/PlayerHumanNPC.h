#pragma once
#include "engine/math/Vector2.h"
#include "game/Gameplay/NPCs/HumanNPC.h"
#include "game/Gameplay/NPCs/WeaponHitRelay.h"

namespace Brakmor {

namespace LevelGeneration {
class Cell;
}
class PlayerSquad;

// An allied soldier: waits until the player opens fire in its cell (or an alarm reaches it),
// then attacks; never wanders; its hits alarm enemies like the player's.
class PlayerHumanNPC : public HumanNPC {
    BRAKMOR_REFLECTED(PlayerHumanNPC, HumanNPC)

public:
    static constexpr float PROBABILITY_OF_NEARER_ENEMY_SWITCH = 0.1f;
    static constexpr float MAX_SIDEWAYS_SPREAD_TO_NEXT_CELL = 8;

    Engine::Ref<PlayerSquad> playerSquad;

    virtual void AttackEnemy(float maxRandomWaitTime);
    virtual void PrepareAttackToNextCell(LevelGeneration::Cell* oldCell, LevelGeneration::Cell* newCell);
    void SetAgentRotationImmediately(Engine::Vector2 worldPosXZ);
    // Where a new ally looks: the cell's enemies on average, else the cell's middle.
    static Engine::Vector2 FacingPointXZ(const LevelGeneration::Cell& cell);
    bool RelaysHits() const { return relay_.Bound(); }

    void UpdateWhenAlive() override;
    void GameplayUpdate() override;
    void HandleEscapeBehaviour() override;
    void Die() override;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    WeaponHitRelay relay_;
};

}  // namespace Brakmor
