/*
 * Checks that the shipped human templates, their animator controller and a demo scene fit the
 * names and numbers that code relies on. The tests instantiate real content, drive it through the
 * same parameters and look at the resulting states, nodes and log. A renamed bone, state or
 * parameter in the assets therefore shows up here as a failure.
 */
#include "HumanContentFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Ragdoll.h"
#include "engine/animation/RigBuilder.h"
#include "engine/core/Log.h"

using namespace AnimationTest;

namespace {
class HumanContentTest : public HumanScene {};
}  // namespace

TEST_F(HumanContentTest, EveryHumanTemplateCarriesTheAnimatorParametersAndRigLayersTheGameNames) {
    // Capturing starts before the first human is made, so problems while instantiating count as
    // well as those in the later frames.
    LogCapture log;
    for (const char* kind : {"HumanSoldier", "HumanAlly", "HumanCivilian"}) {
        SCOPED_TRACE(kind);
        SceneObject& h = Human(kind, {0, 0, 0});
        auto* animator = h.GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        for (const char* p : {"AnimationState", "Aiming", "Move", "Locomotion"})
            EXPECT_TRUE(animator->HasParameter(Animator::StringToHash(p))) << p;
        auto* rig = h.GetComponent<RigBuilder>();
        ASSERT_NE(rig, nullptr);
        for (const char* l : {"RigLayerHead", "RigLayerWeaponAim", "RigLayerHands"})
            EXPECT_NE(rig->FindLayer(l), nullptr) << l;
        EXPECT_EQ(h.GetComponent<Ragdoll>()->Bodies().size(), 11u);
        for (const char* node : {"WeaponHolderAiming", "WeaponHolderHand", "AimTarget", "RightHandGrip",
                                 "RightElbowHint", "LeftHandGrip", "LeftElbowHint"})
            EXPECT_NE(h.Node().FindDeep(node), nullptr) << node;
    }
    // The three humans from the loop are still in the world and run together here.
    Run(0.5f);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(HumanContentTest, StancesReachTheirStatesAndTheLandingStateLeavesOnItsOwn) {
    SceneObject& h = Human("HumanSoldier", {0, 0, 0});
    auto* a = h.GetComponent<Animator>();
    struct Step {
        int state;
        bool aiming, move;
        float locomotion;
        const char* base;
        const char* aim;
    };
    // The steps run in order on one animator, so each starts from the state the one before left.
    // State 31 depends on this: it follows the fall of state 30, plays the landing and must end in
    // Idle. Aiming changes both layers: stance 10 gives CrouchIdle with AimCrouch when aiming, but
    // HideoutCrouch with Relaxed when not.
    const Step steps[] = {
        {0, false, false, 0, "Idle", "Relaxed"},           {0, false, true, 1.6f, "Walk", "Relaxed"},
        {0, true, true, 4.5f, "Run", "AimStand"},          {10, true, false, 0, "CrouchIdle", "AimCrouch"},
        {10, false, false, 0, "HideoutCrouch", "Relaxed"}, {20, true, false, 0, "ProneIdle", "AimProne"},
        {20, false, false, 0, "HideoutProne", "Relaxed"},  {30, false, false, 0, "Falling", "Relaxed"},
        {31, false, false, 0, "Idle", "Relaxed"},  // the landing plays once and returns by itself
    };
    for (const Step& s : steps) {
        a->SetInteger("AnimationState", s.state);
        a->SetBool("Aiming", s.aiming);
        a->SetBool("Move", s.move);
        a->SetFloat("Locomotion", s.locomotion);
        // 75 frames per step, enough for the fades and for the landing to play out.
        Run(1.5f);
        EXPECT_TRUE(a->IsInState(s.base, 0)) << s.base << " is " << a->CurrentStateName(0);
        EXPECT_TRUE(a->IsInState(s.aim, 1)) << s.aim << " is " << a->CurrentStateName(1);
    }
}

TEST_F(HumanContentTest, AnimationYardLoadsCleanly) {
    LogCapture log;
    // Installed before the load, so that the scene can be built from content.
    Content::InstallSceneBuilder();
    ASSERT_TRUE(World::Current().LoadScene("AnimationYard"));
    // Gives the fallen soldier 120 frames to come to rest before its head height is read.
    Run(2.4f);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
    SceneObject* fallen = World::Current().FindObject("FallenSoldier");
    ASSERT_NE(fallen, nullptr);
    EXPECT_LT(fallen->Node().FindDeep("Head")->Position().y, 0.5f) << "the fallen soldier lies on the ground";
    SceneObject* crouching = World::Current().FindObject("CrouchingCivilian");
    EXPECT_TRUE(crouching->GetComponent<Animator>()->IsInState("HideoutCrouch"));
}
