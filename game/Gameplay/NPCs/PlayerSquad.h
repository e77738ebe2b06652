#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "framework/Combat/Teams/RelationshipState.h"
#include "game/Gameplay/NPCs/NPCType.h"

namespace Brakmor {

namespace LevelGeneration {
class Cell;
}
class NPC;
class PlayerHumanNPC;

// The level director's companion for the allied soldiers: follows the current cell, wakes the
// cell's allies at the player's first shot there, and calms the cell left behind. Its own list
// of soldiers has a decision tick of its own.
class PlayerSquad : public Engine::Component {
    BRAKMOR_REFLECTED(PlayerSquad, Engine::Component)

public:
    using RelationshipState = KorVane::Combat::Teams::RelationshipState;

    // Raised by the player's side on every frame its weapon fires.
    static Engine::Event<> OnPlayerOpenedFire;

    float NPCUpdateInterval = 0.1f;

    LevelGeneration::Cell* CurrentCell() const { return cell_.Get(); }
    bool AttackStarted() const { return attackStarted_; }
    const std::vector<Engine::Ref<PlayerHumanNPC>>& PlayerNPCs() const { return playerNPCs_; }

    void RegisterNPC(PlayerHumanNPC& npc);
    void UnregisterNPC(PlayerHumanNPC& npc);
    // Once per cell, and only while the cell is in play.
    void AttackCurrentCell();
    // The cell left behind returns to Relaxed, whatever its NPCs were doing.
    void MoveSquadToCell(LevelGeneration::Cell* newCell);
    void CellChanged(LevelGeneration::Cell* newCell);
    void AlarmNearbyNPCs(float alarmRadius);
    NPC* GetNearestNPCOfType(NPCType type, RelationshipState team);
    NPC* GetNearestNPC(RelationshipState team);
    NPC* GetNearestEnemy();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // Follows the director's current cell.
    void FollowDirector();

    Engine::Ref<LevelGeneration::Cell> cell_;
    bool attackStarted_ = false;
    float npcUpdateTime_ = 0;
    std::vector<Engine::Ref<PlayerHumanNPC>> playerNPCs_;
    unsigned fireId_ = 0;
};

}  // namespace Brakmor
