/*
 * Builds the small world that the level tests run in and fills it on request. SetUp clears the
 * world, fixes the random seed and gives the director an empty cell. AddNPC and AddWaypoint then
 * hang objects under that cell, and Frames moves time on. TearDown clears the world again.
 */
#include "LevelPlayFixture.h"

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "framework/Combat/Health/Health.h"

namespace Brakmor::Tests {

BRAKMOR_REFLECT(TestNPC) {}

void LevelPlayTest::SetUp() {
    Engine::World::Reset();
    // A fixed seed makes random choices repeat from run to run; a test that needs other draws
    // seeds again itself.
    Engine::Random::InitState(11);
    folder = std::make_unique<KorVane::Tests::TempDataFolder>();
    director = world.CreateObject("Director").AddComponent<GameplayManager>();
    cell = world.CreateObject("Cell").AddComponent<LevelGeneration::Cell>();
    director->SetCurrentCell(cell);
}

void LevelPlayTest::TearDown() {
    // The world is emptied while the data folder still exists, so its objects do not outlive the
    // folder.
    Engine::World::Reset();
    folder.reset();
}

TestNPC& LevelPlayTest::AddNPC(const std::string& name, Engine::Vector3 position, Team team, NPCType kind,
                               float difficulty) {
    Engine::SceneObject& object = world.CreateObject(name, &cell->Node());
    object.Node().SetPosition(position);
    object.AddComponent<KorVane::Combat::Health::Health>();
    // Fields are set before the creation hook would read them: build the NPC inside a construction.
    world.BeginConstruction();
    auto* npc = object.AddComponent<TestNPC>();
    npc->NPCTeam = team;
    npc->Kind = kind;
    npc->Difficulty = difficulty;
    world.EndConstruction({&object});
    // The NPC joins the cell after construction has ended, when its team, kind and difficulty are
    // already in place.
    npc->SetCell(cell);
    return *npc;
}

Waypoint& LevelPlayTest::AddWaypoint(Engine::Vector3 position, WaypointType type) {
    Engine::SceneObject& object = world.CreateObject("Waypoint", &cell->Node());
    object.Node().SetPosition(position);
    world.BeginConstruction();
    auto* waypoint = object.AddComponent<Waypoint>();
    waypoint->Type = type;
    world.EndConstruction({&object});
    return *waypoint;
}

void LevelPlayTest::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) world.Step(dt);
}

}  // namespace Brakmor::Tests
