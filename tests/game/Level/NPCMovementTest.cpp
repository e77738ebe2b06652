/*
 * Checks how NPCs choose where to move, how they take alarms and what they give up on death. The
 * movement tests place an armed shooter at the origin, give it a target at a chosen distance, call
 * MoveToTarget once and read the recorded destination. The others act on the cell or on the NPC's
 * health and look at the NPC's state straight afterwards.
 */
#include "LevelPlayFixture.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "framework/Combat/Weapons/Weapon.h"

namespace Brakmor::Tests {
namespace {

struct MoveToTargetTest : LevelPlayTest {
    void SetUp() override {
        LevelPlayTest::SetUp();
        npc = &AddNPC("Shooter", {0, 0, 0}, Team::Enemy);
        npc->Weapon = npc->Owner().AddComponent<KorVane::Combat::Weapons::Weapon>();
        // The distances in these tests rest on this range: 144 is 12 squared. If the weapon's
        // default changed, setup would stop here instead of letting the tests fail for unclear
        // reasons.
        ASSERT_FLOAT_EQ(npc->Weapon->SqrAttackDistance(), 144);
    }
    TestNPC* npc = nullptr;
};

TEST_F(MoveToTargetTest, OutOfRangeWithoutAPathGoesToAHideoutNearTheStandOffPoint) {
    TestNPC& target = AddNPC("Target", {0, 0, 30}, Team::Ally);
    npc->SetAsTarget(&target);
    // The stand-off point is 0.6 x 12 short of the target: (0, 0, 22.8).
    Waypoint& near = AddWaypoint({1, 0, 23}, WaypointType::Hideout);
    // This decoy is 10 from the shooter but 12.8 from the stand-off point, so it would win if the
    // search started at the shooter.
    AddWaypoint({0, 0, 10}, WaypointType::Hideout);
    EXPECT_TRUE(npc->MoveToTarget());
    EXPECT_EQ(npc->movedToWaypoint, &near);
}

TEST_F(MoveToTargetTest, WithoutAHideoutItSpreadsSidewaysFromTheStandOffPoint) {
    TestNPC& target = AddNPC("Target", {0, 0, 30}, Team::Ally);
    npc->SetAsTarget(&target);
    // Twenty seeds sample the random sideways offset; z must stay at 22.8 whatever the draw.
    for (int seed = 0; seed < 20; ++seed) {
        Engine::Random::InitState(seed);
        npc->movedToPosition.reset();
        ASSERT_TRUE(npc->MoveToTarget());
        ASSERT_TRUE(npc->movedToPosition);
        const Engine::Vector3 p = *npc->movedToPosition;
        EXPECT_NEAR(p.z, 22.8f, 1e-4f);
        EXPECT_LE(std::abs(p.x), NPC::MAXIMUM_SIDEWAYS_SPREADING);
    }
}

TEST_F(MoveToTargetTest, ATargetExactlyAtTheRangeIsNotApproached) {
    TestNPC& target = AddNPC("Target", {0, 0, 12}, Team::Ally);
    npc->SetAsTarget(&target);
    // The squared distance is 144, equal to the range and not beyond it. The return value is
    // ignored because either outcome is allowed.
    for (int seed = 0; seed < 20; ++seed) {
        Engine::Random::InitState(seed);
        npc->movedToPosition.reset();
        npc->MoveToTarget();
        // At most the short search for better cover, never the stand-off run.
        if (npc->movedToPosition) {
            // The shooter stands at the origin, so the magnitude of the destination is the length
            // of the move.
            EXPECT_LE(npc->movedToPosition->Magnitude(), 5.0001f);
        }
    }
}

TEST_F(LevelPlayTest, AlarmsReachNPCsInRangeUnlessBusy) {
    // Ten units up, this NPC is about 10.4 from the alarm in a straight line but 3 along the
    // ground. Reaching it with range 8 shows that height is left out.
    TestNPC& close = AddNPC("Close", {3, 10, 0}, Team::Enemy);
    TestNPC& far = AddNPC("Far", {9, 0, 0}, Team::Enemy);
    TestNPC& busy = AddNPC("Busy", {1, 0, 0}, Team::Enemy);
    busy.SetState(NPCState::TakingCover);
    cell->AlarmNPCs({0, 0, 0}, 8);
    EXPECT_FALSE(close.Alarmed());  // the cell is not in play yet
    cell->BeginGameplay();
    // The first vector is the centre of the range check and the second is the position the NPCs
    // are told about.
    cell->AlarmNPCs({0, 0, 0}, {5, 5, 5}, 8);
    EXPECT_EQ(close.State(), NPCState::Alarmed);
    EXPECT_EQ(close.AlarmPos, (Engine::Vector3{5, 5, 5}));
    EXPECT_EQ(far.State(), NPCState::Relaxed);
    EXPECT_EQ(busy.State(), NPCState::TakingCover);
}

TEST_F(LevelPlayTest, ShootingDecisionsOfNPCsMadeTogetherFallInDifferentFrames) {
    TestNPC& a = AddNPC("A", {}, Team::Enemy);
    TestNPC& b = AddNPC("B", {}, Team::Enemy);
    EXPECT_NE(a.ShootingDecisionTime(), b.ShootingDecisionTime());
    EXPECT_GE(a.ShootingDecisionTime(), 0);
    EXPECT_LE(a.ShootingDecisionTime(), a.NPCUpdateInterval);
}

TEST_F(LevelPlayTest, ADeadNPCLeavesItsCellAndItsWaypoint) {
    Waypoint& w = AddWaypoint({0, 0, 0}, WaypointType::Hideout);
    TestNPC& npc = AddNPC("A", {}, Team::Enemy);
    npc.SetCurrentWaypoint(&w);
    npc.Schedule("ResetAlarmed", 1);
    // No frame runs between the damage and the checks, so the clean-up has to happen inside the
    // damage call.
    npc.Health->ApplyDamage(1000, nullptr);
    EXPECT_EQ(npc.GetCell(), nullptr);
    EXPECT_TRUE(cell->NPCs().empty());
    EXPECT_FALSE(w.IsReserved());
    // A death in cover does not leave a pending return to Alarmed.
    EXPECT_FALSE(npc.IsScheduled("ResetAlarmed"));
}

}  // namespace
}  // namespace Brakmor::Tests
