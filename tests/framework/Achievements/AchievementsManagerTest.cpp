/*
 * Covers the rules of achievement progress and the manager's saving, loading and paying.
 * Registering a value may raise the tier, which returns a record, lights the badge and, through
 * the manager, queues a popup with its reward. Pausing, quitting and destruction are the points at
 * which state reaches the disk, and the first two also pay rewards still in the queue. Load tests
 * write the file before the manager is made, because it is read during construction.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/framework/Achievements/AchievementsFixture.h"

namespace KorVane::Tests {
namespace {

using Achievements::Achievement;
using Achievements::AchievementState;

TEST_F(AchievementsTest, TiersClimbTogetherPayTheirSumAndNeverGoBack) {
    Achievement a;
    a.AchievementDefinition = Definition("Hunter");

    auto record = a.RegisterValue(60);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->OldState, AchievementState::locked);
    EXPECT_EQ(record->NewState, AchievementState::silver);
    // 60 passes the goals 10 and 50 in one go, so the rewards add up to 5 + 20. Goal and
    // description come from the highest tier reached.
    EXPECT_EQ(record->TotalReward, 25);
    EXPECT_EQ(record->Goal, 50);
    EXPECT_EQ(record->Description, "Hunter tier 2");
    EXPECT_TRUE(a.BadgeVisible);

    EXPECT_FALSE(a.RegisterValue(40));  // not above the progress
    EXPECT_EQ(a.Progress(), 60);

    a.RegisterProgress(-100);  // lowering keeps the tier
    // Progress may fall below zero: 60 - 100 = -40. RegisterValue ignores lower values, while
    // RegisterProgress adds whatever it is given.
    EXPECT_EQ(a.Progress(), -40);
    EXPECT_EQ(a.State, AchievementState::silver);
    EXPECT_FALSE(a.RegisterProgress(139));  // 99: the next tier needs the climb back
    // -40 + 139 + 1 = 100: reaching a goal exactly is enough.
    record = a.RegisterProgress(1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->OldState, AchievementState::silver);
    EXPECT_EQ(record->NewState, AchievementState::gold);
    // Only the gold tier is new, so the earlier rewards are not paid again.
    EXPECT_EQ(record->TotalReward, 50);

    EXPECT_FALSE(a.RegisterProgress(1000));  // nothing above gold
    // At gold the next goal is the progress itself, the next reward is -1 for none, and the
    // description stays at the last tier.
    EXPECT_EQ(a.GetNextGoal(), a.Progress());
    EXPECT_EQ(a.GetNextReward(), -1);
    EXPECT_EQ(a.GetNextDescription(), "Hunter tier 3");
}

TEST_F(AchievementsTest, LookupsThatFindNothingDoNothing) {
    auto* manager = MakeManager(2);
    // The index is checked at both ends: with two achievements, -1 and 2 are the nearest values
    // outside.
    manager->RegisterProgress(-1, 100);
    manager->RegisterProgress(2, 100);
    manager->RegisterProgress("nobody", 100);
    // The cast picks the definition overload, as a bare nullptr would also fit the one taking a
    // name.
    manager->RegisterProgress(static_cast<const Achievements::AchievementDefinition*>(nullptr), 100);
    EXPECT_EQ(manager->Achievements[0].Progress() + manager->Achievements[1].Progress(), 0);

    manager->RegisterProgress("A1", 10);
    manager->RegisterValue(definitions[0].get(), 12);
    EXPECT_EQ(manager->Achievements[0].Progress(), 12);
    EXPECT_EQ(manager->Achievements[1].Progress(), 10);
    EXPECT_EQ(manager->QueuedPopupCount(), 2);
    EXPECT_EQ(manager->GetNumberOfUnvisitedAchievements(), 2);
}

TEST_F(AchievementsTest, SavesByteExactlyAtPauseAndDestruction) {
    auto* manager = MakeManager(2);
    manager->RegisterValue(0, 60);
    manager->RegisterProgress(1, -3);
    world.SetPaused(true);
    // States are stored as numbers from locked 0 to gold 3, so 60 is saved as silver with its
    // badge lit. The negative progress is kept as it is.
    EXPECT_EQ(folder.Read("achievements.dat"), File({Record(60, 2, 1), Record(-3, 0, 0)}));
    // -3 + 13 = 10 reaches bronze, which gives the last expected record its state and badge.
    manager->RegisterProgress(1, 13);
    world.SetPaused(false);  // resuming writes nothing
    EXPECT_EQ(folder.Read("achievements.dat"), File({Record(60, 2, 1), Record(-3, 0, 0)}));
    // Destroying the manager saves once more and picks up the change made during the pause.
    Engine::World::Reset();
    EXPECT_EQ(folder.Read("achievements.dat"), File({Record(60, 2, 1), Record(10, 1, 1)}));
}

TEST_F(AchievementsTest, ReadsTheSmallerOfStoredAndListedCounts) {
    folder.Write("achievements.dat",
                 File({Record(1, 0, 0), Record(20, 1, 1), Record(100, 3, 0), Record(7, 0, 0), Record(8, 0, 0)}));
    // Five records are stored for three achievements; the last two have nowhere to go and are
    // ignored.
    auto* manager = MakeManager(3);
    EXPECT_EQ(manager->Achievements[1].Progress(), 20);
    EXPECT_EQ(manager->Achievements[2].State, AchievementState::gold);
    EXPECT_EQ(manager->GetNumberOfUnvisitedAchievements(), 1);
    Engine::World::Reset();

    folder.Write("achievements.dat", File({Record(30, 1, 0), Record(60, 2, 0)}));
    // Built by hand because the badge must be set before EndConstruction, when the file is loaded.
    world.BeginConstruction();
    auto& object = world.CreateObject("AchievementsManager");
    auto* two = object.AddComponent<Achievements::AchievementsManager>();
    two->Achievements.resize(3);
    two->Achievements[2].BadgeVisible = true;  // the scene's value stays beyond the stored count
    world.EndConstruction({&object});
    EXPECT_EQ(two->Achievements[1].Progress(), 60);
    EXPECT_TRUE(two->Achievements[2].BadgeVisible);
    // Both stored badges are 0, so the one counted is the third, which no record touched.
    EXPECT_EQ(two->GetNumberOfUnvisitedAchievements(), 1);
}

TEST_F(AchievementsTest, DamagedFileLeavesEveryAchievementAsTheSceneSetIt) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Where records are present the first one is good, so a loader that applied records as it read
    // them would leave 20 behind. The cut at 18 drops the last two of 20 bytes.
    const Case cases[] = {
        {"state above gold", File({Record(20, 1, 1), Record(5, 4, 0)})},
        {"state byte 255", File({Record(20, 1, 1), Record(5, 255, 0)})},
        {"badge byte 2", File({Record(20, 1, 1), Record(5, 0, 2)})},
        {"cut in a record", File({Record(20, 1, 1), Record(5, 0, 0)}).substr(0, 18)},
        {"count below the empty range", Le(100) + Le(-11)},
    };
    Engine::Log::SetConsoleEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.Write("achievements.dat", c.bytes);
        std::string logged;
        // The sink writes to a local string, so it is removed before that string goes out of
        // scope.
        const int sink = Engine::Log::AddSink([&](Engine::LogLevel, std::string_view m) { logged += m; });
        auto* manager = MakeManager(2);
        Engine::Log::RemoveSink(sink);
        EXPECT_NE(logged.find("achievements.dat"), std::string::npos);
        // The rejected bytes are set aside unchanged, so a later save cannot destroy them.
        EXPECT_EQ(folder.Read("achievements.dat.bad"), c.bytes);
        for (const Achievement& a : manager->Achievements) {
            EXPECT_EQ(a.Progress(), 0);
            EXPECT_EQ(a.State, AchievementState::locked);
            EXPECT_FALSE(a.BadgeVisible);
        }
        // The manager saves when destroyed, so it has to go before the next case writes its file.
        Engine::World::Reset();
    }
    Engine::Log::SetConsoleEnabled(true);
}

TEST_F(AchievementsTest, RewardsNotYetShownArePaidAtPauseAndInTheWalletsSave) {
    auto* manager = MakeManager(2);
    manager->UnlockedAchievementViewTemplate = {};  // no popup can show: the queue waits
    manager->RegisterValue(0, 10);
    manager->RegisterValue(1, 100);
    Step(2);
    EXPECT_EQ(Coins(), 0);
    world.SetPaused(true);
    // Bronze pays 5, and the jump to gold pays 5 + 20 + 50 = 75.
    EXPECT_EQ(Coins(), 5 + 75);
    // The wallets saved after the payment: a kill in the background keeps it.
    EXPECT_EQ(folder.Read("wallets.dat").substr(8, 4), Le(80));
    world.SetPaused(false);
    // The first pause emptied the queue, so pausing again finds nothing to pay.
    world.SetPaused(true);
    EXPECT_EQ(Coins(), 80);  // paid once
}

TEST_F(AchievementsTest, QuitPaysEveryWaitingRewardBeforeSavingAndKeepsTheBadges) {
    auto* manager = MakeManager(2);
    manager->RegisterValue(0, 10);
    manager->RegisterValue(1, 50);
    // No step has run, so no popup was shown and both rewards are still queued: 5 + (5 + 20) = 30.
    world.Quit();
    EXPECT_EQ(folder.Read("wallets.dat").substr(8, 4), Le(30));
    // Paying does not count as seeing, so both badges are saved as lit.
    EXPECT_EQ(folder.Read("achievements.dat"), File({Record(10, 1, 1), Record(50, 2, 1)}));
}

TEST_F(AchievementsTest, ResetWhilePlayingClearsProgressAndQueueButKeepsTheFile) {
    auto* manager = MakeManager(1);
    manager->RegisterValue(0, 60);
    world.SetPaused(true);
    const std::string saved = folder.Read("achievements.dat");
    const bool wasPlaying = Engine::Application::IsPlaying();
    Engine::Application::SetPlaying(true);
    manager->ResetProgress();
    EXPECT_EQ(manager->QueuedPopupCount(), 0);
    EXPECT_EQ(manager->Achievements[0].State, AchievementState::locked);
    // While playing, the reset touches memory only; the file goes only when the reset runs outside
    // play, as below.
    EXPECT_EQ(folder.Read("achievements.dat"), saved);
    Engine::Application::SetPlaying(false);
    manager->ResetProgress();
    EXPECT_FALSE(folder.Exists("achievements.dat"));
    // The playing flag is global, so it is put back for the tests that follow.
    Engine::Application::SetPlaying(wasPlaying);
}

}  // namespace
}  // namespace KorVane::Tests
