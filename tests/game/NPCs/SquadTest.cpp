/*
 * Covers the player's side: allied humans, a vehicle, and the PlayerSquad that moves between
 * cells. Humans are tied to a cell with SetCell, the squad is sent there with MoveSquadToCell, and
 * the static OnPlayerOpenedFire event then reaches the allies through the squad. The order
 * matters, because shots count after the cell's BeginGameplay and moving on calms the humans of
 * the cell left behind.
 */
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/NPCs/EnemyHumanNPC.h"
#include "game/Gameplay/NPCs/PlayerHumanNPC.h"
#include "game/Gameplay/NPCs/PlayerSquad.h"
#include "game/Gameplay/NPCs/PlayerVehicleNPC.h"
#include "NPCFixture.h"

using namespace Brakmor;

namespace {
class SquadTest : public NPCFixture {
protected:
    LevelGeneration::Cell& MakeCell(Engine::Vector3 position) {
        Engine::SceneObject& o = World().CreateObject("Cell");
        o.Node().SetPosition(position);
        return *o.AddComponent<LevelGeneration::Cell>();
    }
};
}  // namespace

TEST_F(SquadTest, OnlyArmedAlliesAndVehiclesRelayTheirHits) {
    PlayerHumanNPC& unarmed = Human<PlayerHumanNPC>({0, 0, 0});
    EXPECT_FALSE(unarmed.RelaysHits());
    Engine::SceneObject& car = World().CreateObject("Car");
    car.AddComponent<KorVane::Combat::Health::Health>();
    // Like the human above, this vehicle is put together without a weapon, and it reports false
    // too.
    EXPECT_FALSE(car.AddComponent<PlayerVehicleNPC>()->RelaysHits());
    Run(0.1f);
    EXPECT_TRUE(unarmed.IsAlive());
}

TEST_F(SquadTest, ANewAllyFacesTheCellsEnemiesElseTheCellItself) {
    LevelGeneration::Cell& cell = MakeCell({50, 0, 50});
    PlayerHumanNPC& ally = Human<PlayerHumanNPC>({40, 0, 40});
    ally.SetCell(&cell);
    Run(0.05f);
    const Engine::Vector3 f = ally.Node().Forward();
    // The cell lies (10, 0, 10) from the ally, so the unit direction is 0.7071 on both axes.
    // Facing the world origin would give the same numbers with a minus sign.
    EXPECT_NEAR(f.x, 0.7071f, 0.01f) << "towards the cell, not the world origin";
    EXPECT_NEAR(f.z, 0.7071f, 0.01f);

    EnemyHumanNPC& enemy = Human<EnemyHumanNPC>({60, 0, 70});
    enemy.SetCell(&cell);
    const Engine::Vector2 p = PlayerHumanNPC::FacingPointXZ(cell);
    EXPECT_FLOAT_EQ(p.x, 60);
    // The point is a Vector2 on the ground plane, so its y holds the world z of the enemy.
    EXPECT_FLOAT_EQ(p.y, 70);
}

TEST_F(SquadTest, ADeathCancelsEveryPendingCallOfTheHuman) {
    PlayerHumanNPC& ally = Human<PlayerHumanNPC>({0, 0, 0});
    ally.AttackEnemy(5);
    ally.Schedule("DeactivatePhysicsSimulation", 3);
    ASSERT_TRUE(ally.IsScheduled("HandleAttackBehaviour"));
    ally.Health->ApplyDamage(1000, nullptr);
    // Without a name, IsScheduled asks about any pending call, so this covers both the attack and
    // the one scheduled by hand.
    EXPECT_FALSE(ally.IsScheduled());
}

TEST_F(SquadTest, TheSquadCalmsTheCellLeftBehindWithoutStoppingAFall) {
    Engine::SceneObject& o = World().CreateObject("Squad");
    PlayerSquad& squad = *o.AddComponent<PlayerSquad>();
    LevelGeneration::Cell& first = MakeCell({0, 0, 0});
    PlayerHumanNPC& moving = Human<PlayerHumanNPC>({0, 0, 0});
    PlayerHumanNPC& falling = Human<PlayerHumanNPC>({3, 5, 0});
    moving.SetCell(&first);
    falling.SetCell(&first);
    squad.MoveSquadToCell(&first);
    // The states are set after the first move, so what changes them is the second move.
    moving.SetState(NPCState::MovingToLocation);
    falling.SetState(NPCState::TakingCover);
    falling.AgentIsFallingDown();
    squad.MoveSquadToCell(&MakeCell({0, 0, 100}));
    EXPECT_EQ(moving.State(), NPCState::Relaxed);
    EXPECT_EQ(falling.State(), NPCState::FallingDown) << "still falling";
    EXPECT_EQ(falling.PreviousNpcState(), NPCState::Relaxed) << "and relaxed when it lands";
    EXPECT_FALSE(squad.AttackStarted());
}

TEST_F(SquadTest, ThePlayersFireWakesTheAlliesOnceAndOnlyInAnActiveCell) {
    Engine::SceneObject& o = World().CreateObject("Squad");
    PlayerSquad& squad = *o.AddComponent<PlayerSquad>();
    LevelGeneration::Cell& cell = MakeCell({0, 0, 0});
    PlayerHumanNPC& ally = Human<PlayerHumanNPC>({0, 0, 0});
    EnemyHumanNPC& enemy = Human<EnemyHumanNPC>({20, 0, 0});
    ally.SetCell(&cell);
    enemy.SetCell(&cell);
    squad.MoveSquadToCell(&cell);
    PlayerSquad::OnPlayerOpenedFire.Invoke();
    // A shot before the cell begins is ignored and does not use up the single wake-up, as the next
    // shot shows.
    EXPECT_FALSE(squad.AttackStarted());
    EXPECT_FALSE(ally.Alarmed()) << "the cell has not begun";
    cell.BeginGameplay();
    PlayerSquad::OnPlayerOpenedFire.Invoke();
    EXPECT_TRUE(squad.AttackStarted());
    EXPECT_TRUE(ally.Alarmed());
    EXPECT_FALSE(enemy.Alarmed()) << "only the allies";
    // Calmed by hand so that a second wake-up would show.
    ally.SetState(NPCState::Relaxed);
    PlayerSquad::OnPlayerOpenedFire.Invoke();
    EXPECT_FALSE(ally.Alarmed()) << "later shots in the same cell do nothing";
}
