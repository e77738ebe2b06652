/*
 * Checks the weighted random choice of human NPC templates. Each table entry holds a running total
 * of weights, a draw picks an entry within its per-cell and per-level limits and a difficulty cap,
 * and a successful pick raises that entry's counters. Filled tables are initialized before
 * drawing, since that step sets the totals. The tests seed Engine::Random so that their draws
 * repeat, and the last one goes through the TemplateLibrary component, which holds several tables.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/Templates.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/Gameplay/LevelGeneration/Randomness/RandomHumanNPCExtensions.h"
#include "game/Gameplay/LevelGeneration/TemplateLibrary.h"

using namespace Brakmor::LevelGeneration;
using Brakmor::SpawnType;

namespace {
struct TemplateLibraryTest : ::testing::Test {
    void SetUp() override {
        Engine::World::Reset();
        Engine::Content::Clear();
        // The two templates differ in difficulty, 0 against 1000, which is what the weights and
        // the cap react to. Draws return template pointers, so tests compare results with these
        // members.
        easy = &Engine::Templates::Add("NpcEasy",
                                       {{"name", "Easy"}, {"components", {{{"type", "Npc"}, {"Difficulty", 0}}}}});
        hard = &Engine::Templates::Add("NpcHard",
                                       {{"name", "Hard"}, {"components", {{{"type", "Npc"}, {"Difficulty", 1000}}}}});
    }
    void TearDown() override { Engine::World::Reset(); }

    // The default limits of 9999 are far above the few draws made here, so a test that leaves them
    // out is not affected by counters.
    RandomHumanNPC Entry(const Engine::Template* t, float p = 1, int inCell = 9999, int inLevel = 9999) const {
        RandomHumanNPC e;
        e.Probability = p;
        e.MaxInstancesInCell = inCell;
        e.MaxInstancesInLevel = inLevel;
        e.TemplateItem.target = t;
        e.TemplateItem.name = t->Name();
        return e;
    }
    const Engine::Template* easy = nullptr;
    const Engine::Template* hard = nullptr;
};
}  // namespace

TEST_F(TemplateLibraryTest, WeightsGrowWithDifficultyAndLevel) {
    std::vector<RandomHumanNPC> table{Entry(easy), Entry(hard)};
    RandomHumanNPCExtensions::InitializeTemplates(table, 10);
    // Totals accumulate along the table: at level 10 the easy entry weighs 100 and the hard one
    // 110, so the second total is 100 + 110 = 210.
    EXPECT_EQ(table[0].sumOfProbability, 100.0f);
    EXPECT_EQ(table[1].sumOfProbability, 210.0f);
    EXPECT_EQ(RandomHumanNPCExtensions::CalculateProbabilityByLevelNumberAndDifficulty(10, 1000), 110.0f);
}

TEST_F(TemplateLibraryTest, LimitsPerCellAndPerLevel) {
    std::vector<RandomHumanNPC> table{Entry(easy, 1, 1, 2), Entry(hard, 1, 1, 2)};
    RandomHumanNPCExtensions::InitializeTemplates(table, 1);
    Engine::Random::InitState(3);
    int taken = 0;
    // A draw may come back null, so up to eight are tried. With a cell limit of 1 each, two
    // successes mean one easy and one hard.
    for (int i = 0; i < 8 && taken < 2; ++i) taken += RandomHumanNPCExtensions::GetRandomTemplate(table, 5000) ? 1 : 0;
    ASSERT_EQ(taken, 2);
    // Both entries are at their cell limit: no draw can take anything.
    EXPECT_EQ(RandomHumanNPCExtensions::GetRandomTemplate(table, 5000), nullptr);
    RandomHumanNPCExtensions::ResetTemplatesInstantiatedCountInCell(table);
    // Resetting the cell counters leaves the level counters alone, so the two picks still add up
    // to 2.
    EXPECT_EQ(table[0].instanceCountInLevel + table[1].instanceCountInLevel, 2);
    // Each at most once per cell: per-level limit 2 allows one more round.
    for (RandomHumanNPC& e : table) e.instanceCountInLevel = 2;
    // The cell counters are zero again here, so it is the level limit of 2 that refuses both
    // entries.
    EXPECT_EQ(RandomHumanNPCExtensions::GetRandomTemplate(table, 5000), nullptr);
}

TEST_F(TemplateLibraryTest, DrawCountsAndDifficultyCap) {
    std::vector<RandomHumanNPC> empty;
    const auto before = Engine::Random::GetState();
    EXPECT_EQ(RandomHumanNPCExtensions::GetRandomTemplate(empty, 10), nullptr);
    EXPECT_EQ(Engine::Random::GetState(), before);  // no draw

    std::vector<RandomHumanNPC> onlyHard{Entry(hard)};
    RandomHumanNPCExtensions::InitializeTemplates(onlyHard, 5);
    Engine::Random::InitState(9);
    // The cap refuses the only entry, so the second pass (a second draw) takes it anyway.
    EXPECT_EQ(RandomHumanNPCExtensions::GetRandomTemplate(onlyHard, 1), hard);
    // Replays the seed and drops two values, so the third is what the generator gives next if the
    // call uses exactly two draws.
    Engine::Random::InitState(9);
    Engine::Random::Value();
    Engine::Random::Value();
    const float expectedNext = Engine::Random::Value();
    Engine::Random::InitState(9);
    RandomHumanNPCExtensions::GetRandomTemplate(onlyHard, 1);
    EXPECT_EQ(Engine::Random::Value(), expectedNext);
}

TEST_F(TemplateLibraryTest, ZeroWeightsTakeTheFirstEntryUnderItsLimits) {
    std::vector<RandomHumanNPC> table{Entry(easy, 0), Entry(hard, 0)};
    RandomHumanNPCExtensions::InitializeTemplates(table, 3);
    Engine::Random::InitState(1);
    // With both weights at zero the draw has nothing to choose by and falls to the first entry in
    // table order, whatever the cap.
    EXPECT_EQ(RandomHumanNPCExtensions::GetRandomTemplate(table, 5000), easy);
    EXPECT_EQ(RandomHumanNPCExtensions::GetRandomTemplate(table, 500), easy);
}

TEST_F(TemplateLibraryTest, AnyTableHasCountersOfItsOwn) {
    auto& object = Engine::World::Current().CreateObject("Library");
    auto* library = object.AddComponent<TemplateLibrary>();
    library->Civilians = {Entry(easy)};
    library->Enemies = {Entry(hard)};
    library->RebuildAnyHumanSpawnTemplates();
    library->Initialize(4);
    ASSERT_EQ(library->AnyHumanSpawnTemplates().size(), 2u);
    Engine::Random::InitState(5);
    EXPECT_NE(library->GetRandomHumanNPC(SpawnType::Any, 5000), nullptr);
    // The pick for Any was counted in the combined table, so the source tables still stand at zero
    // before the Enemy draw.
    EXPECT_EQ(library->Civilians[0].instanceCountInLevel + library->Enemies[0].instanceCountInLevel, 0);
    EXPECT_EQ(library->GetRandomHumanNPC(SpawnType::Enemy, 5000), hard);
    EXPECT_EQ(library->Enemies[0].instanceCountInCell, 1);
    library->ResetTemplatesInstantiatedCountInCell();
    EXPECT_EQ(library->Enemies[0].instanceCountInCell, 0);
    EXPECT_EQ(library->Enemies[0].instanceCountInLevel, 1);
}
