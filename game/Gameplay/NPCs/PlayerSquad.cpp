/*
 * Keeps the allied soldiers' cell in step with the director's and turns the player's first shot in
 * a cell into one alarm for its allies. Both the shot handler and the frame update go through
 * FollowDirector, and moving to another cell clears attackStarted_, so the next shot can start an
 * attack again. Separately, OnUpdate gives one randomly picked soldier a decision each time the
 * interval has passed.
 */
#include "game/Gameplay/NPCs/PlayerSquad.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/NPCs/PlayerHumanNPC.h"

namespace Brakmor {

Engine::Event<> PlayerSquad::OnPlayerOpenedFire;

BRAKMOR_REFLECT(PlayerSquad) { type.Field("NPCUpdateInterval", &PlayerSquad::NPCUpdateInterval); }

void PlayerSquad::OnCreate() {
    fireId_ = OnPlayerOpenedFire.Subscribe([this] { AttackCurrentCell(); });
}

void PlayerSquad::OnDestroy() { OnPlayerOpenedFire.Unsubscribe(fireId_); }

void PlayerSquad::FollowDirector() {
    const GameplayManager* director = GameplayManager::Instance();
    LevelGeneration::Cell* current = director ? director->CurrentCell() : nullptr;
    if (current && current != cell_.Get()) MoveSquadToCell(current);
}

void PlayerSquad::RegisterNPC(PlayerHumanNPC& npc) { playerNPCs_.emplace_back(&npc); }

void PlayerSquad::UnregisterNPC(PlayerHumanNPC& npc) {
    // Refs whose soldier is already gone are swept out in the same pass.
    std::erase_if(playerNPCs_, [&](const Engine::Ref<PlayerHumanNPC>& r) { return r.Get() == &npc || !r; });
}

void PlayerSquad::AttackCurrentCell() {
    // The shot may arrive before this frame's OnUpdate; without this step the old cell would be
    // alarmed and the new one left asleep.
    FollowDirector();
    LevelGeneration::Cell* cell = cell_.Get();
    // A shot in an inactive cell leaves the flag unset, so a later shot can still start the
    // attack.
    if (attackStarted_ || !cell || !cell->IsActive()) return;
    attackStarted_ = true;
    cell->AlarmAll(RelationshipState::Ally);
}

void PlayerSquad::MoveSquadToCell(LevelGeneration::Cell* newCell) {
    if (LevelGeneration::Cell* old = cell_.Get()) old->ResetAlarmed(NPCState::Relaxed);
    cell_ = newCell;
    attackStarted_ = false;
}

// Unlike MoveSquadToCell, this neither calms the old cell nor rearms the attack.
void PlayerSquad::CellChanged(LevelGeneration::Cell* newCell) { cell_ = newCell; }

void PlayerSquad::OnUpdate() {
    FollowDirector();
    if (!cell_ || playerNPCs_.empty()) return;
    npcUpdateTime_ += Engine::Time::DeltaTime();
    if (npcUpdateTime_ < NPCUpdateInterval) return;
    // Subtracting keeps the remainder: at an interval of 0.1, a total of 0.25 leaves 0.15, and the
    // next frame ticks again.
    npcUpdateTime_ -= NPCUpdateInterval;
    const int pick = Engine::Random::Range(0, static_cast<int>(playerNPCs_.size()));
    if (PlayerHumanNPC* npc = playerNPCs_[static_cast<size_t>(pick)].Get()) npc->GameplayUpdate();
}

void PlayerSquad::AlarmNearbyNPCs(float alarmRadius) {
    if (LevelGeneration::Cell* cell = cell_.Get()) cell->AlarmNPCs(Node().Position(), alarmRadius);
}

NPC* PlayerSquad::GetNearestNPCOfType(NPCType type, RelationshipState team) {
    LevelGeneration::Cell* cell = cell_.Get();
    return cell ? cell->GetNearestNPCOfType(Node(), type, team) : nullptr;
}

NPC* PlayerSquad::GetNearestNPC(RelationshipState team) {
    LevelGeneration::Cell* cell = cell_.Get();
    return cell ? cell->GetNearestNPC(Node(), team) : nullptr;
}

NPC* PlayerSquad::GetNearestEnemy() { return GetNearestNPC(RelationshipState::Enemy); }

}  // namespace Brakmor
