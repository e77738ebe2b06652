/*
 * Checks how a cell picks targets, tests lines of sight, detects its completion and shuts down.
 * NPCs are placed at chosen coordinates through the level fixture, so distances and obstructions
 * are known in advance. The sight tests that place colliders flush the physics world after placing
 * them and before asking, so that the answers reflect the scene as it then stands.
 */
#include "LevelPlayFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/Combat/Weapons/Weapon.h"
#include "framework/Helpers/Constants.h"

namespace Brakmor::Tests {
namespace {

using KorVane::Helpers::Constants;

// Thin along x and 4 by 4 across, so at x = 3 it blocks a line running along x from the origin but
// leaves one along z open.
Engine::SceneObject& Wall(Engine::World& world, Engine::Vector3 position, int layer) {
    Engine::SceneObject& wall = world.CreateObject("Wall");
    wall.Node().SetPosition(position);
    wall.Node().SetLocalScale({0.2f, 4, 4});
    wall.SetLayer(layer);
    wall.AddComponent<Engine::BoxCollider>();
    return wall;
}

// Both enemies stand exactly 10 from the asker, so distance cannot decide between them; being
// armed, aiming at the asker and shooting must.
TEST_F(LevelPlayTest, BestTargetPrefersTheOneShootingAtTheAsker) {
    TestNPC& asker = AddNPC("Asker", {0, 0, 0}, Team::Ally);
    TestNPC& unarmed = AddNPC("Unarmed", {10, 0, 0}, Team::Enemy);
    TestNPC& armed = AddNPC("Armed", {0, 0, 10}, Team::Enemy);
    armed.Weapon = armed.Owner().AddComponent<KorVane::Combat::Weapons::Weapon>();
    armed.SetAsTarget(&asker);
    armed.Shooting(1);
    // Starts non-zero so that the check below proves the search resets it.
    Engine::Vector3 offset{1, 1, 1};
    EXPECT_EQ(cell->GetBestTarget(asker, Team::Enemy, false, offset), &armed);
    EXPECT_EQ(offset, Engine::Vector3{});
    std::vector<LevelGeneration::NPCScoreDistance> scored;
    // A range of 10 includes NPCs at exactly 10, and the asker is left out because it is an ally.
    ASSERT_EQ(cell->GetNPCsWithinRangeXZ({0, 0, 0}, 10, Team::Enemy, scored, nullptr), 2);
    // 100 + 260 + 75 and 100 + 0 + 75, as the search scores them.
    armed.Shooting(0);
    EXPECT_EQ(cell->GetBestTarget(asker, Team::Enemy, false, offset), &armed);  // 325 against 435
    // No neutral NPC was added, so the search has no candidate and returns null.
    armed.Weapon = nullptr;
    EXPECT_EQ(cell->GetBestTarget(asker, Team::Neutral, false, offset), nullptr);
    (void)unarmed;
}

// The hidden enemy is 6 away and the visible one 7. Choosing the farther one shows that static
// scenery rules the nearer out even with shooting through walls on; with the dynamic layer the
// nearer one wins again.
TEST_F(LevelPlayTest, ShootingThroughWallsNeverSeesThroughStaticScenery) {
    TestNPC& asker = AddNPC("Asker", {0, 1, 0}, Team::Ally);
    asker.ShootThroughWalls(true);
    TestNPC& behindStatic = AddNPC("BehindStatic", {6, 1, 0}, Team::Enemy);
    AddNPC("Visible", {0, 1, 7}, Team::Enemy);
    Wall(world, {3, 1, 0}, Constants::STATIC_ENVIRONMENT_LAYER);
    Engine::World::Current().System<Engine::PhysicsWorld>().Flush();
    Engine::Vector3 offset;
    NPC* best = cell->GetBestTarget(asker, Team::Enemy, true, offset);
    // Stops the test here, since the next line dereferences the pointer.
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->Owner().Name(), "Visible");
    // A breakable wall in the same place is shot through.
    Engine::World::Current().DestroyImmediate(*Engine::World::Current().FindObject("Wall"));
    Wall(world, {3, 1, 0}, Constants::DYNAMIC_ENVIRONMENT_LAYER);
    Engine::World::Current().System<Engine::PhysicsWorld>().Flush();
    EXPECT_EQ(cell->GetBestTarget(asker, Team::Enemy, true, offset), &behindStatic);
}

// The limb at x = 4 lies between the asker at 0 and its parent at 5. Sight must still succeed, and
// the reported blocker must be the target's own object, not the child that was hit.
TEST_F(LevelPlayTest, AHitOnAChildColliderOfTheTargetIsInSight) {
    TestNPC& asker = AddNPC("Asker", {0, 1, 0}, Team::Ally);
    TestNPC& target = AddNPC("Target", {5, 1, 0}, Team::Enemy);
    Engine::SceneObject& limb = world.CreateObject("Limb", &target.Node());
    limb.Node().SetPosition({4, 1, 0});
    limb.AddComponent<Engine::BoxCollider>();
    Engine::World::Current().System<Engine::PhysicsWorld>().Flush();
    Engine::SceneObject* blocker = nullptr;
    EXPECT_TRUE(asker.IsInLineOfSight(target, blocker));
    EXPECT_EQ(blocker, &target.Owner());
}

TEST_F(LevelPlayTest, TheCornerProbeTriesCornersInItsOrder) {
    TestNPC& asker = AddNPC("Asker", {0, 0, 0}, Team::Ally);
    TestNPC& target = AddNPC("Target", {10, 0, 0}, Team::Enemy);
    Engine::SceneObject* blocker = nullptr;
    Engine::Vector3 offset;
    // Nothing in the way: the first corner (-,-,-) is taken.
    EXPECT_TRUE(
        asker.IsInLineOfSight(target.Owner(), {0, 0, 0}, Engine::Bounds{{10, 0, 0}, {2, 2, 2}}, blocker, offset));
    // The offset is relative to the target's centre, not a world position: here the probed point
    // is (9.2, -0.8, -0.8).
    EXPECT_EQ(offset, (Engine::Vector3{-0.8f, -0.8f, -0.8f}));
}

TEST_F(LevelPlayTest, CompletionCountsOnlyEnemiesAndHappensOnce) {
    TestNPC& enemy = AddNPC("Enemy", {0, 0, 0}, Team::Enemy, NPCType::Vehicle);
    AddNPC("Civilian", {1, 0, 0}, Team::Neutral);
    EXPECT_EQ(cell->CountEnemyVehicleNPCs(), 1);
    int completions = 0;
    // The listener calls the completion check again from inside the event. Unless the cell already
    // counts as completed by then, this would fire the event again and push the count past 1.
    auto subscription = cell->OnCellCompleted.SubscribeScoped([&] {
        ++completions;
        cell->CheckCellCompleted();  // re-entry from a listener
    });
    cell->BeginGameplay();
    EXPECT_EQ(completions, 0);
    // The civilian is still registered, so completion here shows that only enemies hold it back.
    cell->UnregisterNPC(enemy);
    cell->UnregisterNPC(enemy);  // not listed any more: nothing
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(cell->CountEnemyVehicleNPCs(), 0);
}

TEST_F(LevelPlayTest, DeactivationReachesEveryNPCPastForty) {
    std::vector<TestNPC*> npcs;
    for (int i = 0; i < 45; ++i) {
        TestNPC& npc = AddNPC("N" + std::to_string(i), {0, 0, 0}, Team::Enemy);
        // Outlines are switched on first, so finding them off afterwards proves that deactivation
        // reached each NPC, including those after the fortieth.
        npc.EnableOutline(true);
        npcs.push_back(&npc);
    }
    cell->BeginGameplay();
    cell->DeactivateCell();
    EXPECT_FALSE(cell->IsActive());
    for (TestNPC* npc : npcs) EXPECT_FALSE(npc->OutlineEnabled());
}

}  // namespace
}  // namespace Brakmor::Tests
