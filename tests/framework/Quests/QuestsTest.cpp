/*
 * Exercises quest progress, completion and the stored quests.dat through a QuestsManager built
 * inside a real World. Each test hands MakeManager a list of quests, reports progress and reads
 * counters, states and progress back. The storage tests spell out the file byte by byte with Le,
 * Byte and File, so a change of format shows up at once. Stored data is applied while the manager
 * is constructed, so a test has to write its file before it calls MakeManager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/Helpers/Utils.h"
#include "framework/Quests/QuestsManager.h"
#include "tests/framework/Helpers/TempDataFolder.h"

namespace KorVane::Tests {
namespace {

using Quests::Quest;
using Quests::QuestState;

// Least significant byte first, whatever the host's byte order: 7 becomes 07 00 00 00. The cast to
// unsigned keeps sign extension out of the shift.
std::string Le(std::int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[static_cast<size_t>(i)] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff);
    return s;
}
std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

class QuestsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::World::Reset(); }
    void TearDown() override { Engine::World::Reset(); }

    // Objectives follow the order of goals, which is also the order of the progress values in the
    // file. The definition is shared, so several quests can point to one.
    static std::shared_ptr<Quests::QuestDefinition> Definition(const std::string& title, std::vector<int> goals) {
        auto d = std::make_shared<Quests::QuestDefinition>();
        d->Title = title;
        for (int g : goals) {
            Quests::QuestObjective o;
            o.Goal = g;
            d->Objectives.push_back(o);
        }
        return d;
    }
    // The quests go in between BeginConstruction and EndConstruction, because stored progress is
    // already in them when this returns; a list assigned later would miss it. The world owns the
    // manager, so the pointer is dead after World::Reset.
    Quests::QuestsManager* MakeManager(std::vector<Quest> quests) {
        world.BeginConstruction();
        auto& object = world.CreateObject("QuestsManager");
        auto* manager = object.AddComponent<Quests::QuestsManager>();
        manager->Quests = std::move(quests);
        world.EndConstruction({&object});
        return manager;
    }
    static std::string File(const std::string& body) {
        return Le(Helpers::Utils::GetAndroidBundleVersionCode()) + body;
    }

    TempDataFolder folder;
    Engine::World& world = Engine::World::Current();
};

TEST_F(QuestsTest, CompletesOnceAtTheReportThatReachesTheLastObjective) {
    auto* manager = MakeManager({Quest(Definition("Clear", {3, 2}), QuestState::active)});
    Quest& quest = manager->Quests[0];
    int progressed = 0, reached = 0, completed = 0;
    quest.OnQuestProgressed.Subscribe([&](Quests::QuestObjective&) { ++progressed; });
    quest.OnQuestObjectiveReached.Subscribe([&](Quests::QuestObjective&) { ++reached; });
    manager->OnQuestCompleted.Subscribe([&](Quest&) { ++completed; });
    auto& first = quest.Objectives()[0];
    auto& second = quest.Objectives()[1];

    // Goal 3 is met by 2 + 1: two progress events, one reached event, and still false because the
    // second objective stands at 0 of 2.
    EXPECT_FALSE(manager->RegisterProgress(&quest, &first, 2));
    EXPECT_FALSE(manager->RegisterProgress(&quest, &first, 1));
    EXPECT_EQ(progressed, 2);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(manager->RegisterProgress(&quest, &second, 2));
    EXPECT_EQ(completed, 1);
    // Objectives at their goal take nothing more, so the sum stays 3 + 2 = 5 and completion is not
    // raised a second time.
    EXPECT_FALSE(manager->RegisterProgress(&quest, &first, 1));
    EXPECT_FALSE(manager->RegisterProgress(&quest, &second, 1));
    EXPECT_EQ(first.Progress + second.Progress, 5);
    EXPECT_EQ(completed, 1);
}

TEST_F(QuestsTest, LockedIgnoresReportsAndResetReopensAComplete) {
    auto definition = Definition("Guard", {4});
    auto* manager = MakeManager({Quest(definition, QuestState::locked), Quest(definition, QuestState::complete)});
    manager->RegisterProgress("Guard", 3);  // the first of that title: locked
    EXPECT_EQ(manager->Quests[0].Objectives()[0].Progress, 0);
    manager->Quests[1].Objectives()[0].Progress = 4;
    manager->Quests[1].ResetProgress();
    EXPECT_EQ(manager->Quests[1].State, QuestState::active);
    EXPECT_EQ(manager->Quests[1].Objectives()[0].Progress, 0);
    // Two quests of one definition count apart.
    manager->RegisterProgress(&manager->Quests[1], 2);
    EXPECT_EQ(manager->Quests[0].Objectives()[0].Progress, 0);
    EXPECT_EQ(manager->GetNumberOfCompletedQuests(), 0);
}

TEST_F(QuestsTest, ProgressOfEmptyAndZeroGoalsIsANumber) {
    EXPECT_EQ(Quest(Definition("none", {}), QuestState::active).Progress(), 0);
    Quest zero(Definition("zero", {0, 4}), QuestState::active);
    zero.Objectives()[1].Progress = 2;
    // A goal of 0 counts as fully met and is never divided by: (1 + 2/4) / 2 = 0.75.
    EXPECT_FLOAT_EQ(zero.Progress(), 0.75f);
}

TEST_F(QuestsTest, SavesByteExactlyAndReadsBackInPlace) {
    auto* manager = MakeManager(
        {Quest(Definition("A", {3, 2}), QuestState::active), Quest(Definition("B", {5}), QuestState::complete)});
    manager->RegisterProgress(&manager->Quests[0], &manager->Quests[0].Objectives()[1], 1);
    manager->RegisterProgress("B", 7);  // complete quests still take reports
    world.SetPaused(true);
    // After the version come two quests: A with two objectives at 0 and 1 and state byte 1 for
    // active, B with one objective at 7 and state byte 100 for complete. The 7 is stored as it is,
    // past the goal of 5.
    const std::string expected = File(Le(2) + Le(2) + Le(0) + Le(1) + Byte(1) + Le(1) + Le(7) + Byte(100));
    EXPECT_EQ(folder.Read("quests.dat"), expected);
    Engine::World::Reset();

    auto* again = MakeManager(
        {Quest(Definition("A", {3, 2}), QuestState::locked), Quest(Definition("B", {5}), QuestState::locked)});
    EXPECT_EQ(again->Quests[0].Objectives()[1].Progress, 1);
    EXPECT_EQ(again->Quests[0].State, QuestState::active);
    EXPECT_EQ(again->GetNumberOfCompletedQuests(), 1);
}

TEST_F(QuestsTest, StoredQuestsWithoutAQuestToTakeThemAreSkipped) {
    // Three records meet two quests. A takes the first, 9 of 10. The second has two objectives,
    // and its own count tells how many values to skip. The third has no quest left at all.
    folder.Write("quests.dat",
                 File(Le(3) + Le(1) + Le(9) + Byte(1) + Le(2) + Le(4) + Le(4) + Byte(1) + Le(1) + Le(6) + Byte(100)));
    auto* manager = MakeManager({Quest(Definition("A", {10}), QuestState::locked), Quest()});
    ASSERT_EQ(manager->Quests.size(), 2u);
    EXPECT_EQ(manager->Quests[0].Objectives()[0].Progress, 9);
    EXPECT_EQ(manager->Quests[0].State, QuestState::active);
    EXPECT_FALSE(manager->Quests[1].QuestDefinition());  // no definition: its record passed over
}

TEST_F(QuestsTest, MissingOrDamagedFileKeepsTheScenesQuests) {
    struct Case {
        const char* what;
        std::string bytes;  // empty: no file
        std::string logged;
    };
    const Case cases[] = {
        {"no file", "", ""},
        {"more objectives than defined", File(Le(1) + Le(2) + Le(1) + Le(1) + Byte(1)),
         Quest::OBJECTIVE_COUNT_MISMATCH},
        {"state 7", File(Le(1) + Le(1) + Le(1) + Byte(7)), "quest state 7"},
        {"cut short", File(Le(1) + Le(1) + Le(1)), "end of file"},
    };
    Engine::Log::SetConsoleEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.bytes.empty()) folder.Write("quests.dat", c.bytes);
        std::string logged;
        const int sink = Engine::Log::AddSink([&](Engine::LogLevel, std::string_view m) { logged += m; });
        auto* manager = MakeManager({Quest(Definition("A", {3}), QuestState::active)});
        // The sink holds a reference to logged, so it has to go before logged leaves scope at the
        // end of the loop body.
        Engine::Log::RemoveSink(sink);
        ASSERT_EQ(manager->Quests.size(), 1u);
        // In the state 7 row a progress of 1 comes before the bad byte, yet 0 remains here: values
        // read ahead of the damage do not reach the quest.
        EXPECT_EQ(manager->Quests[0].Objectives()[0].Progress, 0);
        EXPECT_EQ(manager->Quests[0].State, QuestState::active);
        EXPECT_NE(logged.find(c.logged), std::string::npos);
        if (!c.bytes.empty()) {
            EXPECT_EQ(folder.Read("quests.dat.bad"), c.bytes);
        }
        Engine::World::Reset();
        std::remove(folder.File("quests.dat").c_str());
    }
    Engine::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace KorVane::Tests
