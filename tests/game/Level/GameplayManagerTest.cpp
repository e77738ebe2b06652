/*
 * Checks the level director's rules without a generated level: challenge and difficulty numbers,
 * the pace of NPC decisions, stars, kills and the order of events when a level is won or lost.
 * Several tests add NPCs by hand, start the cell's gameplay and kill through the health component,
 * so wins, lost stars and kill counts come from the director's own reactions. A second fixture
 * adds a game manager with a recording menu controller, which makes the order of opened menu and
 * stored result visible.
 */
#include <cmath>
#include <string>
#include <vector>

#include "LevelPlayFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Menus/IMenuController.h"
#include "game/Gameplay/Level/DecisionClock.h"

namespace Brakmor::Tests {
namespace {

TEST(LevelChallengeTest, AlternatesAndCreepsUpWithTheLevel) {
    // Both expected values fit 0.0003 a level plus a sine lifted into the range 0 to 1: level 3
    // gives 0.0009 + (sin 0 + 1) / 2 = 0.5009, level 4 gives 0.0012 + 0.9207 = 0.9219.
    EXPECT_NEAR(GameplayManager::LevelChallenge(3), 0.5009f, 1e-6f);
    EXPECT_NEAR(GameplayManager::LevelChallenge(4), 0.0012f + (std::sin(1.0f) + 1) * 0.5f, 1e-6f);
    EXPECT_NEAR(GameplayManager::LevelChallenge(4), 0.9219f, 1e-4f);
}

TEST_F(LevelPlayTest, DifficultyOfLevel4WithAConstantCurve) {
    // The flat curve takes the level's influence on the base value away, so only the challenge is
    // left to act on 100: 100 × (1 + 2 × 0.9219) = 284.4.
    director->PreferredDifficulty = Engine::Curve({{0, 100}, {1000, 100}});
    director->LoadLevel(4);  // no generator: logged, nothing built
    EXPECT_NEAR(director->PreferredLevelDifficulty(), 284.4f, 0.05f);
}

TEST(DecisionClockTest, AtMostOneTickAFrameAndNoBacklog) {
    struct Case {
        float frameTime;
        int frames;
        int ticks;
    };
    // 30 fps: every third frame; 5 fps: every frame, never two.
    for (const Case c : {Case{1 / 30.0f, 30, 10}, Case{0.2f, 10, 10}}) {
        DecisionClock clock;
        int ticks = 0;
        for (int i = 0; i < c.frames; ++i) ticks += clock.Advance(c.frameTime, 0.1f) ? 1 : 0;
        // Three frames of 1/30 s reach 0.1 s only within float rounding, so a tick may slip by a
        // frame and the total may be one off.
        EXPECT_NEAR(ticks, c.ticks, 1) << c.frameTime;
    }
    // After a 2 s frame the clock does not owe twenty ticks.
    DecisionClock clock;
    EXPECT_TRUE(clock.Advance(2, 0.1f));
    int ticks = 0;
    for (int i = 0; i < 30; ++i) ticks += clock.Advance(1 / 30.0f, 0.1f) ? 1 : 0;
    // One second holds ten ticks of 0.1 s, and two more are tolerated. A kept backlog of twenty
    // would make the clock tick on all thirty frames.
    EXPECT_LE(ticks, 12);
}

TEST_F(LevelPlayTest, OneNPCDecisionPerTickOnlyWhileTheCellIsActive) {
    TestNPC& a = AddNPC("A", {0, 0, 0}, Team::Enemy);
    TestNPC& b = AddNPC("B", {1, 0, 0}, Team::Enemy);
    Frames(10, 0.2f);
    EXPECT_EQ(a.gameplayUpdates + b.gameplayUpdates, 0);
    cell->BeginGameplay();
    Frames(10, 0.2f);
    // Ten frames give ten updates for both NPCs together, not twenty. The sum is compared because
    // the test leaves open which NPC gets which turn.
    EXPECT_EQ(a.gameplayUpdates + b.gameplayUpdates, 10);
}

TEST_F(LevelPlayTest, SharedEmittersOutOfRangeAreNone) {
    EXPECT_EQ(director->GetSharedParticleSystem(-1), nullptr);
    EXPECT_EQ(director->GetSharedParticleSystem(0), nullptr);
}

TEST_F(LevelPlayTest, CellPreparationSeedsFromLevelAndCell) {
    // Both values fit level + cell × 100000, so the cells of one level get different seeds and
    // cell 0 keeps the plain level number.
    EXPECT_EQ(GameplayManager::CellPreparationSeed(7, 2), 200007);
    EXPECT_EQ(GameplayManager::CellPreparationSeed(7, 0), 7);
}

// Records what the level's result was when each menu opened.
class RecordingMenus : public KorVane::Menus::IMenuController {
public:
    explicit RecordingMenus(KorVane::Gameplay::GameManager& manager) : manager_(manager) {}
    int CountVisibleMenus() const override { return 0; }
    void CloseAllMenus() override {}
    bool OpenMenu(std::string_view name, Engine::SceneNode*, std::function<void()>) override {
        opened.emplace_back(name);
        // The result is looked up during the call, since a look after the test could no longer
        // tell which came first. Level 1 is the one the fixture loads.
        resultStoredWhenOpened.push_back(manager_.LevelsData().GetLevelData(1) != nullptr);
        return true;
    }
    std::vector<std::string> opened;
    // Runs parallel to opened: entry i belongs to menu i.
    std::vector<bool> resultStoredWhenOpened;

private:
    KorVane::Gameplay::GameManager& manager_;
};

struct DirectorWithManagerTest : LevelPlayTest {
    void SetUp() override {
        // Stands in for the base SetUp, which is not called, so that the manager and its menu
        // controller are in place before the director is created.
        Engine::World::Reset();
        folder = std::make_unique<KorVane::Tests::TempDataFolder>();
        manager = world.CreateObject("GameManager").AddComponent<KorVane::Gameplay::GameManager>();
        auto owned = std::make_unique<RecordingMenus>(*manager);
        // Taken before the move below, after which the manager owns the controller and the local
        // pointer is null.
        menus = owned.get();
        manager->SetMenuController(std::move(owned));
        director = world.CreateObject("Director").AddComponent<GameplayManager>();
        cell = world.CreateObject("Cell").AddComponent<LevelGeneration::Cell>();
        director->SetCurrentCell(cell);
        director->LoadLevel(1);  // no generator: the level number only
        // Set once more so that the test's cell is the current one whatever LoadLevel did with the
        // first setting.
        director->SetCurrentCell(cell);
    }
    KorVane::Gameplay::GameManager* manager = nullptr;
    RecordingMenus* menus = nullptr;
};

TEST_F(DirectorWithManagerTest, TheWonScreenOpensBeforeTheResultIsStored) {
    TestNPC& enemy = AddNPC("Enemy", {0, 0, 0}, Team::Enemy);
    cell->BeginGameplay();
    ASSERT_FALSE(cell->IsCompleted());
    enemy.Health->ApplyDamage(1000, nullptr);
    // No frame is stepped here: the death, the completed cell, the win, the menu and the stored
    // result all have to happen before ApplyDamage returns.
    EXPECT_TRUE(cell->IsCompleted());
    EXPECT_EQ(director->State(), GameplayManager::LevelState::Won);
    ASSERT_EQ(menus->opened, std::vector<std::string>{GameplayManager::WON_MENU});
    EXPECT_FALSE(menus->resultStoredWhenOpened[0]);
    ASSERT_NE(manager->LevelsData().GetLevelData(1), nullptr);
    // Dying after the win opens nothing.
    director->GameOver();
    EXPECT_EQ(menus->opened.size(), 1u);
}

TEST_F(DirectorWithManagerTest, ACellClearedDuringGameOverCompletesAfterTheRevive) {
    TestNPC& enemy = AddNPC("Enemy", {0, 0, 0}, Team::Enemy);
    AddNPC("Civilian", {1, 0, 0}, Team::Neutral);
    cell->BeginGameplay();
    director->GameOver();
    enemy.Health->ApplyDamage(1000, nullptr);
    EXPECT_FALSE(cell->IsCompleted());
    director->SetGameOver(false);
    // The last enemy is already dead, so no further death will prompt the check and the test asks
    // for it directly. The living civilian does not hold the cell back.
    cell->CheckCellCompleted();
    EXPECT_TRUE(cell->IsCompleted());
    EXPECT_EQ(menus->opened, (std::vector<std::string>{GameplayManager::LOST_MENU, GameplayManager::WON_MENU}));
    // The kill made during the game over still counts. The first index is 0 for the enemy here and
    // 1 for the neutral civilians in the next test.
    EXPECT_EQ(director->LevelKills()[0][0], 1);
}

TEST_F(LevelPlayTest, ACivilianDeathCostsAStarButNeverBelowZero) {
    // Four deaths are one more than the three stars of a level, so without a lower bound the count
    // would end at -1. The kill count goes on to 4.
    for (int i = 0; i < 4; ++i) {
        TestNPC& civilian = AddNPC("Civilian" + std::to_string(i), {0, 0, 0}, Team::Neutral);
        civilian.Health->ApplyDamage(1000, nullptr);
    }
    EXPECT_EQ(director->Stars(), 0);
    EXPECT_EQ(director->LevelKills()[1][0], 4);
}

TEST_F(LevelPlayTest, WithoutAGameManagerWinningAndMenusDoNotCrash) {
    // The enemy is dead before gameplay begins, so BeginGameplay itself has to find the cell
    // cleared and bring about the win.
    AddNPC("Enemy", {0, 0, 0}, Team::Enemy).Health->ApplyDamage(1000, nullptr);
    cell->BeginGameplay();
    EXPECT_EQ(director->State(), GameplayManager::LevelState::Won);
    director->PauseGameplayRequested();
}

}  // namespace
}  // namespace Brakmor::Tests
