/*
 * Checks who may hold a waypoint, how the cell searches for a free one, what a spawn point may
 * spawn and when a point counts as grounded. Points and NPCs are added to the fixture's cell, and
 * the answers are read directly without stepping frames. The table of spawn rules needs no world,
 * as it calls a static function.
 */
#include <limits>

#include "LevelPlayFixture.h"
#include "engine/core/SceneObject.h"
#include "game/Gameplay/Level/NPCSpawnPoint.h"

namespace Brakmor::Tests {
namespace {

using LevelGeneration::AllowedNPCTeams;
constexpr float INF = std::numeric_limits<float>::infinity();

TEST_F(LevelPlayTest, ReservationIsHeldByOneNPCAndLapsesWithIt) {
    Waypoint& w = AddWaypoint({0, 0, 0}, WaypointType::Hideout);
    TestNPC& a = AddNPC("A", {}, Team::Enemy);
    TestNPC& b = AddNPC("B", {}, Team::Enemy);
    EXPECT_TRUE(w.Unreserve(nullptr));  // a free point released by none
    EXPECT_TRUE(w.Reserve(&a));
    // Even the holder cannot reserve twice, so a false result does not mean that someone else has
    // the point.
    EXPECT_FALSE(w.Reserve(&a));
    EXPECT_FALSE(w.Reserve(&b));
    EXPECT_FALSE(w.Unreserve(&b));
    EXPECT_TRUE(w.Reserve(static_cast<NPC*>(nullptr)));  // none clears anyone's reservation
    EXPECT_FALSE(w.IsReserved());
    EXPECT_TRUE(w.Reserve(&b.Owner()));
    // The holder is destroyed without releasing the point, which must become free by itself.
    world.DestroyImmediate(b.Owner());
    EXPECT_FALSE(w.IsReserved());
    EXPECT_TRUE(w.Reserve(&a));
}

TEST_F(LevelPlayTest, NearestFreeSearchTakesTheMinimumAndNotTheMaximum) {
    Waypoint& at2 = AddWaypoint({2, 0, 0}, WaypointType::Hideout);
    Waypoint& at5 = AddWaypoint({5, 0, 0}, WaypointType::Hideout);
    // The closest point of all has another type, so it must not win.
    AddWaypoint({1, 0, 0}, WaypointType::Escape);
    // The lower limit includes its own value: the point at distance 2 is found with a minimum of
    // 2.
    EXPECT_EQ(cell->GetNearestFreeWaypointOfType({}, WaypointType::Hideout, 2.0f, INF), &at2);
    EXPECT_EQ(cell->GetNearestFreeWaypointOfType({}, WaypointType::Hideout, 2.5f, INF), &at5);
    // The upper limit excludes its own value: the point at 5 is refused with a maximum of 5, and
    // the one at 2 is under the minimum.
    EXPECT_EQ(cell->GetNearestFreeWaypointOfType({}, WaypointType::Hideout, 2.5f, 5.0f), nullptr);
    TestNPC& npc = AddNPC("A", {}, Team::Enemy);
    at2.Reserve(&npc);
    EXPECT_EQ(cell->GetNearestFreeWaypointOfType({}, WaypointType::Hideout, 0.0f, INF), &at5);
    // Away from an alarm at +x: only points on the -x side.
    Waypoint& behind = AddWaypoint({-3, 0, 0}, WaypointType::Hideout);
    // The free point at +5 lies towards the alarm, so the one at -3 is chosen. With the alarm on
    // the other side the choice turns round, and the reserved point at 2 stays out of both.
    EXPECT_EQ(cell->GetNearestFreeWaypointOfType({}, WaypointType::Hideout, Engine::Vector3{10, 0, 0}, 0.0f, INF),
              &behind);
    EXPECT_EQ(cell->GetNearestFreeWaypointOfType({}, WaypointType::Hideout, Engine::Vector3{-10, 0, 0}, 0.0f, INF),
              &at5);
}

// A point that spawns anyone still needs an area that allows some team, and a hideout never
// spawns.
TEST(SpawnPointRulesTest, AreaTeamsDecideWhatAPointMaySpawn) {
    struct Case {
        WaypointType type;
        AllowedNPCTeams teams;
        bool allowed;
    };
    for (const Case c : {Case{WaypointType::SpawnAny, AllowedNPCTeams::Player, true},
                         Case{WaypointType::SpawnEnemy, AllowedNPCTeams::Player, false},
                         Case{WaypointType::SpawnCivilian, AllowedNPCTeams::Civilian, true},
                         Case{WaypointType::SpawnAny, AllowedNPCTeams::None, false},
                         Case{WaypointType::Hideout, static_cast<AllowedNPCTeams>(7), false}})
        EXPECT_EQ(NPCSpawnPoint::IsAllowedIn(c.type, c.teams), c.allowed) << static_cast<int>(c.type);
}

TEST_F(LevelPlayTest, ASpawnAnyPointInAPlayerAreaSpawnsOnlyAllies) {
    Engine::SceneObject& object = world.CreateObject("Spawn", &cell->Node());
    auto* point = object.AddComponent<NPCSpawnPoint>();
    point->SetAllowedTeams(AllowedNPCTeams::Player);
    // Asking for any team is refused because the area allows only one.
    EXPECT_FALSE(point->CanSpawnNPC(SpawnType::Any));
    EXPECT_TRUE(point->CanSpawnNPC(SpawnType::Player));
    EXPECT_FALSE(point->CanSpawnNPC(SpawnType::Enemy));
}

TEST_F(LevelPlayTest, APointOnTheGroundFloorIsAlwaysGrounded) {
    EXPECT_TRUE(AddWaypoint({0, 0, 0}, WaypointType::Hideout).IsGrounded(0.3f));
    // Two floors up with nothing beneath.
    Waypoint& high = AddWaypoint({0, 6, 0}, WaypointType::Hideout);
    // Height 6 is two floors of 3.
    EXPECT_EQ(high.FloorLevel(), 2);
    EXPECT_FALSE(high.IsGrounded(0.3f));
}

}  // namespace
}  // namespace Brakmor::Tests
