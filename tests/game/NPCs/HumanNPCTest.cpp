/*
 * Exercises human NPCs through EnemyHumanNPC: which stances see over cover, the body shape of each
 * stance, aim limits, falling and landing, hiding, and turning towards a target. Each test builds
 * its humans with the fixture's Human helper, puts them in a state by direct calls and reads the
 * result back; the turning test also steps the world. The fixture provides flat ground but no
 * navigation mesh, which the landing test relies on.
 */
#include "engine/core/Log.h"
#include "game/Gameplay/NPCs/EnemyHumanNPC.h"
#include "NPCFixture.h"

using namespace Brakmor;

namespace {
class HumanNPCTest : public NPCFixture {};

// Something to look at: an attackable box up where the helicopter would be.
class Mark : public Engine::Component, public IAttackable {
    BRAKMOR_REFLECTED(Mark, Engine::Component)
public:
    bool IsAlive() const override { return true; }
    Engine::SceneObject& AttackableObject() const override { return Owner(); }
    // Follows the node, so a test moves the target just by moving its object.
    Engine::Vector3 GetAttackPosition() const override { return Node().Position(); }
    Engine::Vector3 GetVelocity() const override { return {}; }
    Engine::Bounds GetBounds() const override { return {Node().Position(), {1, 1, 1}}; }
};
BRAKMOR_REFLECT(Mark) {}
}  // namespace

TEST_F(HumanNPCTest, StanceProbesSeeOverCoverOfEachHeight) {
    struct Case {
        float wallHeight;
        unsigned expected;
    };
    // Probes at 0.27, 0.8 and 1.2 m: prone 4, crouch 2, stand 1.
    const Case cases[] = {{0.0f, 7}, {0.5f, 3}, {1.0f, 1}, {2.0f, 0}};
    // Expected values are sums of stance bits. A 0.5 m wall hides the prone probe at 0.27 m and
    // leaves crouch 2 + stand 1 = 3; a 1 m wall also hides the one at 0.8 m and leaves 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wallHeight);
        EnemyHumanNPC& npc = Human<EnemyHumanNPC>({0, 0, 0});
        // The centre at half the height stands the wall on the ground, 1 m in front of the human
        // and well short of the target at 12 m.
        Engine::SceneObject* wall =
            c.wallHeight > 0 ? &Wall({0, c.wallHeight / 2, 1}, {4, c.wallHeight, 0.2f}) : nullptr;
        Engine::SceneObject& target = World().CreateObject("Target");
        target.Node().SetPosition({0, 1.5f, 12});
        const Stance s = npc.CheckPossibleStances(target, npc.Node().Position(), target.Node().Position());
        EXPECT_EQ(static_cast<unsigned>(s), c.expected);
        // Everything is removed at once, or this wall and human would still be there to block the
        // probes of the next case.
        World().DestroyImmediate(npc.Owner());
        World().DestroyImmediate(target);
        if (wall) World().DestroyImmediate(*wall);
    }
}

TEST_F(HumanNPCTest, CapsuleAndAgentTakeTheShapeOfEachStance) {
    struct Case {
        CharacterAnimatorState stance;
        float capsuleHeight, centreY;
        Engine::CapsuleAxis axis;
        float agentRadius, agentHeight;
    };
    // Upright capsules have their centre at half their height, as in 1.2 / 2 = 0.6, which keeps
    // the lower end on the ground. Prone turns the capsule along Z and makes the agent wide and
    // low. One human goes through the cases in order, so Stand after Prone also shows that the
    // shape is restored.
    const Case cases[] = {
        {CharacterAnimatorState::Crouch, 1.2f, 0.6f, Engine::CapsuleAxis::Y, 0.35f, 1.2f},
        {CharacterAnimatorState::Prone, 1.8f, 0.2f, Engine::CapsuleAxis::Z, 0.6f, 0.4f},
        {CharacterAnimatorState::Stand, 1.8f, 0.9f, Engine::CapsuleAxis::Y, 0.35f, 1.8f},
        {CharacterAnimatorState::Falling, 1.8f, 0.9f, Engine::CapsuleAxis::Y, 0.35f, 1.8f},
    };
    EnemyHumanNPC& npc = Human<EnemyHumanNPC>({0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stance));
        npc.SetCharacterAnimation(c.stance, false);
        const Engine::CapsuleCollider& capsule = *npc.MainCollider;
        EXPECT_FLOAT_EQ(capsule.Height(), c.capsuleHeight);
        EXPECT_FLOAT_EQ(capsule.Centre().y, c.centreY);
        EXPECT_EQ(capsule.Axis(), c.axis);
        EXPECT_FLOAT_EQ(npc.Agent()->Radius(), c.agentRadius);
        EXPECT_FLOAT_EQ(npc.Agent()->Height(), c.agentHeight);
    }
}

TEST_F(HumanNPCTest, TraverseLimitsAreStrictAndSidedByTheAimPointsX) {
    EnemyHumanNPC& npc = Human<EnemyHumanNPC>({0, 0, 0});
    Engine::SceneObject& aim = World().CreateObject("AimTarget");
    // As a child of the human, the aim point's local position is a direction in the human's own
    // frame.
    aim.Node().SetParent(&npc.Node(), false);
    npc.AimTarget = &aim;
    npc.AimTraverseLimits = {-60, 90};
    struct Case {
        Engine::Vector3 local;
        bool inside;
    };
    // The sign of the angle comes from x. For example (-2, 0, 1) is about 63 degrees to the left,
    // past the limit of -60.
    const Case cases[] = {
        {{0, 5, 0}, true},    // straight up: 0 degrees
        {{1, 0, 1}, true},    // 45 to the right
        {{1, 0, 0}, false},   // 90 to the right: the limit itself is outside
        {{-1, 0, 1}, true},   // 45 to the left
        {{-2, 0, 1}, false},  // beyond the left limit
        {{0, 0, -1}, false},  // behind: +180
    };
    for (const Case& c : cases) {
        aim.Node().SetLocalPosition(c.local);
        EXPECT_EQ(npc.IsAimTargetInTraverseLimits(), c.inside) << c.local.x << "," << c.local.z;
    }
}

TEST_F(HumanNPCTest, AFailedLandingKillsThroughHealthOnce) {
    // No navigation mesh: the agent cannot be placed where the human lands.
    EnemyHumanNPC& npc = Human<EnemyHumanNPC>({0, 0, 0});
    int deaths = 0;
    npc.Health->OnZeroHealth.Subscribe([&] { ++deaths; });
    npc.AgentIsFallingDown();
    npc.AgentLanded();
    EXPECT_FALSE(npc.IsAlive()) << "a dead body is no target";
    EXPECT_EQ(deaths, 1);
    npc.Health->ApplyDamage(50, nullptr);
    EXPECT_EQ(deaths, 1) << "a later hit does not kill it again";
}

TEST_F(HumanNPCTest, AResetLeavesAFallingHumanFallingWithTheResetAsItsIntent) {
    EnemyHumanNPC& npc = Human<EnemyHumanNPC>({0, 3, 0});
    npc.SetState(NPCState::AttackingEnemy);
    npc.AgentIsFallingDown();
    ASSERT_EQ(npc.State(), NPCState::FallingDown);
    npc.ResetAlarmed(NPCState::Relaxed);
    EXPECT_EQ(npc.State(), NPCState::FallingDown);
    // The state to return to was AttackingEnemy when the fall began; the reset replaces that and
    // leaves the fall itself running.
    EXPECT_EQ(npc.PreviousNpcState(), NPCState::Relaxed);
}

TEST_F(HumanNPCTest, AHideoutKeepsAnAllowedStanceWhenStillAndRechoosesWhileMoving) {
    EnemyHumanNPC& npc = Human<EnemyHumanNPC>({0, 0, 0});
    npc.SetState(NPCState::Alarmed);
    // The value 255 has all stance bits set, so the choice rests on whether the human moves, not
    // on cover.
    npc.SetCharacterHideoutAnimation(static_cast<Stance>(255), false);
    EXPECT_EQ(npc.CurrentStance(), CharacterAnimatorState::Stand) << "standing still, an allowed stance is kept";
    EXPECT_EQ(npc.State(), NPCState::TakingCover);
    EXPECT_TRUE(npc.IsScheduled("ResetAlarmed"));
    // On the way somewhere the stance is drawn again: crouch, as an unarmed human never lies down.
    npc.SetState(NPCState::Alarmed);
    ASSERT_TRUE(npc.MoveToPosition({5, 0, 0}));
    // Set again so that the hideout call starts from Alarmed, whatever state the move left behind.
    npc.SetState(NPCState::Alarmed);
    npc.SetCharacterHideoutAnimation(static_cast<Stance>(255), false);
    EXPECT_EQ(npc.CurrentStance(), CharacterAnimatorState::Crouch);
    // Not alarmed: always standing.
    npc.SetState(NPCState::Relaxed);
    // Prone is the one stance allowed here, yet a relaxed human ignores the mask and stands.
    npc.SetCharacterHideoutAnimation(Stance::Prone, false);
    EXPECT_EQ(npc.CurrentStance(), CharacterAnimatorState::Stand);
}

TEST_F(HumanNPCTest, AHumanTurnsOnlyTowardsATargetMoreThanHalfAMetreAway) {
    EnemyHumanNPC& npc = Human<EnemyHumanNPC>({0, 0, 0});
    Engine::SceneObject& o = World().CreateObject("Mark");
    Mark* mark = o.AddComponent<Mark>();
    npc.SetAsTarget(mark);
    npc.SetState(NPCState::Alarmed);
    // Horizontally the mark is sqrt(0.16 + 0.04), about 0.45 m away, which is under the half
    // metre. Its height of 3 m must not count, or the human would turn.
    o.Node().SetPosition({0.4f, 3, 0.2f});
    npc.SetAgentTurning(true);
    const Engine::Quaternion before = npc.Node().Rotation();
    Run(0.5f);
    EXPECT_TRUE(npc.AgentTurning());
    // A rotation's dot product with itself is the reference, so exact equality means it has not
    // turned at all.
    EXPECT_EQ(Engine::Quaternion::Dot(npc.Node().Rotation(), before), Engine::Quaternion::Dot(before, before));
    o.Node().SetPosition({10, 3, 0});
    Run(3);
    // Once the human faces the mark, along +X, turning switches itself off.
    EXPECT_FALSE(npc.AgentTurning());
    EXPECT_NEAR(npc.Node().Forward().x, 1, 0.01f);
}
