/*
 * Plays a small level to its end and checks how far each of three achievements has moved. The
 * fixture adds an achievements manager to the level world and gives it one achievement per title;
 * the test then kills NPCs and reads progress back by title. Nothing is reported by hand: the
 * counts must follow from the deaths and from the level being won.
 */
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "framework/Achievements/AchievementDefinition.h"
#include "framework/Achievements/AchievementsManager.h"
#include "framework/Combat/Health/Health.h"
#include "game/Gameplay/Level/AchievementReports.h"
#include "LevelPlayFixture.h"

namespace Brakmor::Tests {
namespace {

using KorVane::Achievements::Achievement;
using KorVane::Achievements::AchievementDefinition;
using KorVane::Achievements::AchievementsManager;

// The three shipped titles, with goals far enough not to pop anything up.
struct AchievementsInPlay : LevelPlayTest {
    void SetUp() override {
        LevelPlayTest::SetUp();
        Engine::SceneObject& object = world.CreateObject("AchievementsManager");
        world.BeginConstruction();
        manager = object.AddComponent<AchievementsManager>();
        // The titles come from the AchievementReports constants, so the lookups in Progress use
        // the same strings. The list is filled before EndConstruction closes the manager's
        // construction.
        for (const char* title : {AchievementReports::ENEMIES_DESTROYED, AchievementReports::LEVELS_WON,
                                  AchievementReports::LEVELS_WON_WITHOUT_ALLY_LOSSES}) {
            auto definition = std::make_shared<AchievementDefinition>();
            definition->Name = title;
            // Far above the highest progress reached here, which is 2.
            for (auto& goal : definition->Goal) goal.Goal = 1000;
            definitions.push_back(definition);
            Achievement achievement;
            achievement.AchievementDefinition = definition;
            manager->Achievements.push_back(achievement);
        }
        world.EndConstruction({&object});
    }
    // The result of Find is dereferenced unchecked, so pass only a title registered in SetUp.
    int Progress(const char* title) { return manager->Find(title)->Progress(); }

    AchievementsManager* manager = nullptr;
    std::vector<std::shared_ptr<AchievementDefinition>> definitions;
};

TEST_F(AchievementsInPlay, EnemyDeathsAndWonLevelsMoveTheirAchievementsOn) {
    // Each pass builds new definitions and a new manager, because the expected counts are absolute
    // and must not include the pass before.
    for (const int alliesLost : {0, 1}) {
        SetUp();
        TestNPC& enemy = AddNPC("Enemy", {0, 0, 0}, Team::Enemy);
        // Killed before gameplay begins, yet expected in the total: with the enemy killed later it
        // makes the 2 checked below.
        AddNPC("Enemy2", {1, 0, 0}, Team::Enemy).Health->ApplyDamage(1000, nullptr);
        AddNPC("Civilian", {2, 0, 0}, Team::Neutral).Health->ApplyDamage(1000, nullptr);
        for (int i = 0; i < alliesLost; ++i) AddNPC("Ally", {3, 0, 0}, Team::Ally).Health->ApplyDamage(1000, nullptr);
        // One enemy is still alive here, so starting must not win the level; its death below does.
        cell->BeginGameplay();
        EXPECT_EQ(Progress(AchievementReports::LEVELS_WON), 0);
        enemy.Health->ApplyDamage(1000, nullptr);
        ASSERT_EQ(director->State(), GameplayManager::LevelState::Won);
        EXPECT_EQ(Progress(AchievementReports::ENEMIES_DESTROYED), 2) << "civilians and allies do not count";
        EXPECT_EQ(Progress(AchievementReports::LEVELS_WON), 1);
        EXPECT_EQ(Progress(AchievementReports::LEVELS_WON_WITHOUT_ALLY_LOSSES), alliesLost == 0 ? 1 : 0)
            << alliesLost << " allies lost";
        TearDown();
    }
}

}  // namespace
}  // namespace Brakmor::Tests
