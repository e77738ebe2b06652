/*
 * Checks how a cell fills itself with soldiers, civilians and allies. The fixture registers one
 * template per group and adds spawn points by hand; a test then configures the cell, prepares
 * spawns for a target difficulty and inspects the prepared list or carries it out. Random draws
 * are checked by seeding the generator again and repeating the expected calls, so both the number
 * and the order of draws in the cell's code matter.
 */
#include <nlohmann/json.hpp>

#include "LevelPlayFixture.h"
#include "engine/content/Templates.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/Gameplay/Level/NPCSpawnPoint.h"
#include "game/Gameplay/LevelGeneration/LevelGenerator.h"
#include "game/Gameplay/LevelGeneration/TemplateLibrary.h"

namespace Brakmor::Tests {
namespace {

using LevelGeneration::AllowedNPCTeams;
using LevelGeneration::RandomHumanNPC;

struct CellPopulationTest : LevelPlayTest {
    void SetUp() override {
        LevelPlayTest::SetUp();
        Engine::SceneObject& object = world.CreateObject("Library");
        world.BeginConstruction();
        library = object.AddComponent<LevelGeneration::TemplateLibrary>();
        // With a single entry per group the chosen template is always known, although choosing
        // still uses up a random draw. The lists are filled before Initialize is called.
        library->Enemies = {Entry("Soldier", "Enemy")};
        library->Civilians = {Entry("Civilian", "Neutral")};
        library->Players = {Entry("Ally", "Ally")};
        world.EndConstruction({&object});
        library->Initialize(1);
    }
    void TearDown() override {
        LevelPlayTest::TearDown();
        // The template registry is shared by all tests, and each SetUp adds the same three names
        // again.
        Engine::Templates::Clear();
    }
    // Each template has difficulty 40, the step by which the totals below grow. The entry keeps a
    // pointer to the registered template, so it must not be used after the registry is cleared.
    static RandomHumanNPC Entry(const std::string& name, const char* team) {
        const Engine::Template& t = Engine::Templates::Add(
            name,
            {{"name", name},
             {"components", {{{"type", "Health"}}, {{"type", "TestNPC"}, {"Difficulty", 40}, {"NPCTeam", team}}}}});
        RandomHumanNPC e;
        e.Probability = 1;
        e.TemplateItem = {&t, name};
        return e;
    }
    NPCSpawnPoint& Point(WaypointType type, Engine::Vector3 position) {
        director->SetCurrentCell(nullptr);  // made outside growth: registered by hand below
        Engine::SceneObject& object = world.CreateObject("Spawn", &cell->Node());
        object.Node().SetPosition(position);
        world.BeginConstruction();
        auto* point = object.AddComponent<NPCSpawnPoint>();
        point->Type = type;
        world.EndConstruction({&object});
        // 7 sets the three lowest bits of the team mask.
        point->SetAllowedTeams(static_cast<AllowedNPCTeams>(7));
        // The current cell is put back before registering, so the code after this call sees the
        // director as it was.
        director->SetCurrentCell(cell);
        cell->RegisterWaypoint(*point);
        return *point;
    }
    void Configure(int minimumEnemies) {
        LevelGeneration::CellConfig config;
        // The configuration stores the minimum in 8 bits, so pass 0 to 255.
        config.CellMinNumberOfEnemies = static_cast<std::uint8_t>(minimumEnemies);
        config.CellRelativeNumberOfEnemies = 1;
        config.ChunkAreas.push_back({});
        // A generator without chunk templates: the cell takes the configuration and grows nothing.
        auto* generator = world.CreateObject("Generator").AddComponent<LevelGeneration::LevelGenerator>();
        cell->GenerateCell(*generator, config);
    }
    LevelGeneration::TemplateLibrary* library = nullptr;
};

// The vehicle adds no difficulty but counts as one of the three required enemies, so two soldiers
// bring the total to 80. As 80 and then 120 are below 150, two more follow; 160 ends the loop with
// one of five points unused.
TEST_F(CellPopulationTest, MinimumThenTopUpWhileBelowTheTargetWithExactDraws) {
    Configure(3);
    AddNPC("Vehicle", {}, Team::Enemy, NPCType::Vehicle, 0);
    for (int i = 0; i < 5; ++i) Point(WaypointType::SpawnEnemy, {static_cast<float>(i) * 3, 0, 0});
    Engine::Random::InitState(42);
    cell->PrepareSmartSpawnNPCsToPreferredDifficulty(200, false);
    // Two for the minimum, then two more while the difficulty is below 200 - 50.
    EXPECT_EQ(cell->PreparedSpawns().size(), 4u);
    EXPECT_FLOAT_EQ(cell->Difficulty(), 160);
    const Engine::Random::State after = Engine::Random::GetState();
    Engine::Random::InitState(42);
    // Each soldier takes one point out of the candidates, hence 5, 4, 3, 2. Equal generator states
    // at the end mean that no draw was added, dropped or given another form.
    for (int candidates : {5, 4, 3, 2}) {
        Engine::Random::Range(0, candidates);  // the point
        Engine::Random::Value();               // the template
    }
    Engine::Random::Range(0, 1);  // civilians: no point, so none
    EXPECT_EQ(Engine::Random::GetState(), after);

    bool completed = false;
    cell->ExecuteSpawnNPCsAsync(0.5f, false, [&] { completed = true; });
    // Checked without stepping the world, so the callback must have run before the call returned.
    EXPECT_TRUE(completed);
    EXPECT_EQ(cell->CountEnemyHumanNPCs(), 4);
    for (const auto& p : cell->SpawnPoints()) EXPECT_EQ(p->IsReserved(), p->ReservedBy() != nullptr);
}

// Four vehicles already exceed the minimum of three. Even a target of 1000, far above the present
// difficulty, and five free points must then bring no soldier.
TEST_F(CellPopulationTest, ChunksAboveTheMinimumGetNoSoldiers) {
    Configure(3);
    for (int i = 0; i < 4; ++i) AddNPC("Vehicle" + std::to_string(i), {}, Team::Enemy, NPCType::Vehicle, 0);
    for (int i = 0; i < 5; ++i) Point(WaypointType::SpawnEnemy, {static_cast<float>(i) * 3, 0, 0});
    cell->PrepareSmartSpawnNPCsToPreferredDifficulty(1000, false);
    EXPECT_TRUE(cell->PreparedSpawns().empty());
}

TEST_F(CellPopulationTest, CiviliansAndOneAllyForThreeEnemies) {
    Configure(3);
    // The three vehicles meet the minimum and the target is 0, so no soldiers are prepared and the
    // list holds only civilians and allies.
    for (int i = 0; i < 3; ++i) AddNPC("Vehicle" + std::to_string(i), {}, Team::Enemy, NPCType::Vehicle, 0);
    Point(WaypointType::SpawnCivilian, {1, 0, 0});
    Point(WaypointType::SpawnCivilian, {2, 0, 0});
    Point(WaypointType::SpawnPlayer, {3, 0, 0});
    Point(WaypointType::SpawnPlayer, {4, 0, 0});
    Engine::Random::InitState(5);
    cell->PrepareSmartSpawnNPCsToPreferredDifficulty(0, false);
    Engine::Random::InitState(5);
    // Repeats the cell's first draw from the same seed. The upper bound is exclusive, so two
    // civilian points allow 0, 1 or 2 civilians.
    const int civilians = Engine::Random::Range(0, 3);
    int allies = 0;
    for (const auto& spawn : cell->PreparedSpawns()) allies += spawn.npcTemplate->Name() == "Ally" ? 1 : 0;
    // Civilians are whatever is not an ally, so a stray soldier would also break this count.
    EXPECT_EQ(static_cast<int>(cell->PreparedSpawns().size()) - allies, civilians);
    // int(3 x 0.35) = 1: exactly one ally.
    EXPECT_EQ(allies, 1);
}

}  // namespace
}  // namespace Brakmor::Tests
