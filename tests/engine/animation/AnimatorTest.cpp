/*
 * Checks how an animator turns parameters into states and states into bone poses, from name
 * hashing and clip sampling up to layers, hooks and warnings. Apart from the hash and sampling
 * tests, they build the fixture's character, set parameters and step the world in frames of 0.02
 * s, since a parameter takes effect on a following step. Expected values are worked out from the
 * fixture's clips and fade times, so changing either means changing the numbers here.
 */
#include <cmath>

#include "AnimationFixture.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorStateHook.h"
#include "engine/core/Log.h"

using namespace AnimationTest;

namespace {
class AnimatorTest : public AnimationScene {};

// Counts calls, so a test can tell a missing call from a repeated one.
class CountingHook : public AnimatorStateHook {
public:
    int enters = 0, exits = 0;
    void OnStateEnter(Animator&) override { ++enters; }
    void OnStateExit(Animator&) override { ++exits; }
};
}  // namespace

TEST(NameHashTest, IsThirtyTwoBitFnv1aOfTheUtf8Name) {
    struct Case {
        const char* name;
        uint32_t hash;
    };
    // The empty name gives the FNV offset basis unchanged. The last name is one accented letter
    // stored as two UTF-8 bytes, which shows that bytes are hashed and not characters.
    const Case cases[] = {{"", 0x811c9dc5u}, {"a", 0xe40c292cu}, {"foobar", 0xbf9cf968u}, {"\xc3\xa9", 0x1e9de8c1u}};
    for (const Case& c : cases) EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash(c.name)), c.hash) << c.name;
}

TEST_F(AnimatorTest, ClipsInterpolateLinearlyOrStepAndTurnAlongTheShortArc) {
    auto skeleton = AssetRegistry::Find<Skeleton>("TestSkeleton");
    ASSERT_NE(skeleton, nullptr);
    std::vector<BoneTrack> tracks(2);
    // Track bones are indices into the skeleton's list: 0 is Hips, 1 Spine and 2 Head.
    tracks[0].bone = 0;
    tracks[0].positions = {{0, {0, 0, 0}}, {1, {2, 0, 0}}};
    tracks[0].rotations = {{0, Quaternion::Euler(0, 170, 0)}, {1, Quaternion::Euler(0, -170, 0)}};
    tracks[1].bone = 1;
    tracks[1].interpolation = KeyInterpolation::Step;
    tracks[1].positions = {{0, {0, 0, 0}}, {0.5f, {0, 1, 0}}};
    const AnimationClip clip(skeleton, 1, true, tracks);
    struct Case {
        float time;
        float hipsX, hipsYaw, spineY;
    };
    // At 0.25 the position is a quarter of the way from 0 to 2, so 0.5, and the yaw a quarter of
    // the 20 degree arc from 170, so 175. The stepped spine holds 0 at 0.49 and jumps to 1 at its
    // key at 0.5. Times -1 and 3 give the first and last keys: sampling clamps even though the
    // clip is made with looping on.
    const Case cases[] = {
        {-1, 0, 170, 0}, {0.25f, 0.5f, 175, 0}, {0.5f, 1, 180, 1}, {0.49f, 0.98f, 179.8f, 0}, {3, 2, -170, 1}};
    for (const Case& c : cases) {
        // Starts from the rest pose because Sample leaves bones without a track as it finds them.
        std::vector<BonePose> pose = skeleton->RestPose();
        clip.Sample(c.time, pose);
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(pose[0].position.x, c.hipsX, 1e-4f);
        // The short way from 170 to -170 passes 180, never 0.
        EXPECT_LT(Quaternion::Angle(pose[0].rotation, Quaternion::Euler(0, c.hipsYaw, 0)), 0.05f);
        EXPECT_NEAR(pose[1].position.y, c.spineY, 1e-6f);
        EXPECT_EQ(pose[2].position, skeleton->RestPose()[2].position) << "bones without a track keep their pose";
    }
}

TEST_F(AnimatorTest, TransitionFiresOnAParameterChangeAndCrossFadesOverItsDuration) {
    SceneObject& c = Character();
    auto* animator = c.GetComponent<Animator>();
    Run(0.1f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_NEAR(Bone(c, "Hips").LocalPosition().x, 0, 1e-6f);
    animator->SetBool("Move", true);
    World::Current().Step(0.02f);  // the transition starts; 0.02 of 0.4 s blended
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->NextStateName(), "Walk");
    // Idle holds the hips at x 0 and Walk at x 1, so x equals the progress of the fade. A frame
    // adds 0.02 / 0.4 = 0.05, so each listed value falls on a frame; the small slack below absorbs
    // rounding and prevents one frame too many.
    for (float expected : {0.1f, 0.25f, 0.5f, 0.75f}) {
        while (animator->TransitionProgress() < expected - 1e-4f) World::Current().Step(0.02f);
        EXPECT_NEAR(Bone(c, "Hips").LocalPosition().x, expected, 0.01f) << "hips move in step with the fade";
    }
    // Five more frames take the progress from 0.75 to 1, which ends the fade.
    Run(0.1f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_TRUE(animator->IsInState("Walk"));
    EXPECT_NEAR(Bone(c, "Hips").LocalPosition().x, 1, 1e-6f);
}

TEST_F(AnimatorTest, CrossFadeTakesItsDurationInScaledTime) {
    struct Case {
        float timeScale;
        float seconds;  // of unscaled time until the fade has ended
    };
    // At full speed the 0.4 s fade needs 20 frames; at half speed a frame counts 0.01 s, so it
    // needs 40. The totals are 21 and 41 frames, one to spare. The check three frames earlier,
    // after 18 or 38 frames, still finds the fade running.
    for (const Case c : {Case{1, 0.42f}, Case{0.5f, 0.82f}}) {
        World::Reset();
        Time::SetTimeScale(c.timeScale);
        SceneObject& ch = Character();
        auto* animator = ch.GetComponent<Animator>();
        animator->SetBool("Move", true);
        Run(c.seconds - 0.06f);
        EXPECT_TRUE(animator->IsInTransition()) << c.timeScale;
        Run(0.06f);
        EXPECT_TRUE(animator->IsInState("Walk")) << c.timeScale;
        EXPECT_FALSE(animator->IsInTransition()) << c.timeScale;
    }
}

TEST_F(AnimatorTest, ExitHookFiresOncePerExitAndEnterOncePerEntry) {
    SceneObject& c = Character();
    auto* animator = c.GetComponent<Animator>();
    auto* hook = c.AddComponent<CountingHook>();
    hook->SetState("Walk");
    for (int round = 1; round <= 2; ++round) {
        animator->SetBool("Move", true);
        Run(0.6f);
        EXPECT_EQ(hook->enters, round);
        EXPECT_EQ(hook->exits, round - 1);
        animator->SetBool("Move", false);
        // Half of the 0.4 s fade back to Idle. The exit is reported when the fade has finished,
        // not when it starts.
        Run(0.2f);
        EXPECT_EQ(hook->exits, round - 1) << "still fading out of Walk";
        Run(0.4f);
        EXPECT_EQ(hook->exits, round);
    }
    // A longer stay in Idle must not report the exit again.
    Run(1);
    EXPECT_EQ(hook->exits, 2);
    hook->SetEnabled(false);
    animator->SetBool("Move", true);
    Run(0.6f);
    EXPECT_EQ(hook->enters, 2) << "a disabled hook is not called";
}

TEST_F(AnimatorTest, TriggersAreConsumedAndOneShotStatesLeaveAtTheirExitTime) {
    SceneObject& c = Character();
    auto* animator = c.GetComponent<Animator>();
    auto* hook = c.AddComponent<CountingHook>();
    hook->SetState("Landing");
    animator->SetTrigger("Land");
    // The transition from Any has no duration, so a single step is enough to be in Landing.
    World::Current().Step(0.02f);
    EXPECT_TRUE(animator->IsInState("Landing"));
    EXPECT_FALSE(animator->GetBool("Land")) << "the transition consumed its trigger";
    // The clip raises the hips from 0.5 to 1 over 0.5 s, so 0.3 s in they are at 0.5 + 0.5 * 0.6 =
    // 0.8. The step that entered the state does not count towards that time.
    Run(0.3f);
    EXPECT_TRUE(animator->IsInState("Landing"));
    EXPECT_NEAR(Bone(c, "Hips").LocalPosition().y, 0.8f, 1e-4f) << "0.3 s into the landing";
    // An exit time of 1 means one full clip length, here 0.5 s. With the 0.1 s fade the character
    // is back in Idle after about 0.6 s, and this reaches 0.7 s.
    Run(0.4f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(hook->enters, 1);
    EXPECT_EQ(hook->exits, 1);
    // Integer conditions; a list of source states.
    animator->SetInteger(Animator::StringToHash("State"), 10);
    // Crouch plays the same clip as Idle, so the state's name is what tells them apart.
    World::Current().Step(0.02f);
    EXPECT_TRUE(animator->IsInState("Crouch"));
}

TEST_F(AnimatorTest, OverrideLayersDriveTheirMaskAndAdditiveLayersAddToThePose) {
    SceneObject& c = Character();
    auto* animator = c.GetComponent<Animator>();
    animator->SetBool("Aiming", true);
    Run(0.1f);
    EXPECT_LT(Quaternion::Angle(Bone(c, "Arm").LocalRotation(), Quaternion::Euler(-90, 0, 0)), 0.01f);
    EXPECT_NEAR(Bone(c, "Hips").LocalPosition().y, 1, 1e-6f) << "bones outside the mask keep the base pose";
    // Layer 1 is the aim layer. At half weight the arm stops midway between its unrotated base
    // pose and -90 degrees.
    animator->SetLayerWeight(1, 0.5f);
    Run(0.04f);
    EXPECT_LT(Quaternion::Angle(Bone(c, "Arm").LocalRotation(), Quaternion::Euler(-45, 0, 0)), 0.01f);
    EXPECT_LT(Quaternion::Angle(Bone(c, "Head").LocalRotation(), Quaternion::Identity()), 0.01f);
    // Layer 2 starts at weight 0, which is why the head was still level above. Half of the clip's
    // 30 degrees is added, giving 15.
    animator->SetLayerWeight(2, 0.5f);
    Run(0.04f);
    EXPECT_LT(Quaternion::Angle(Bone(c, "Head").LocalRotation(), Quaternion::Euler(15, 0, 0)), 0.01f);
}

TEST_F(AnimatorTest, RootMotionIsRaisedEachFrameTheAnimatorMoves) {
    SceneObject& c = Character();
    auto* animator = c.GetComponent<Animator>();
    int moves = 0;
    // A value the hips do not take in these clips, so a handler that was not called cannot pass
    // for a posed one.
    float hipsAtCall = -1;
    // The handler refers to the locals above, so the subscription is declared after them and ends
    // before they do.
    auto sub = animator->Moved.SubscribeScoped([&](Animator&) {
        ++moves;
        hipsAtCall = Bone(c, "Hips").LocalPosition().y;
    });
    Run(0.1f);
    EXPECT_EQ(moves, 5);
    EXPECT_NEAR(hipsAtCall, 1, 1e-6f) << "the bones are posed when it is raised";
    animator->SetEnabled(false);
    Run(0.1f);
    EXPECT_EQ(moves, 5);
}

TEST_F(AnimatorTest, UnknownOrWrongTypedParametersWarnOnceAndTheAnimatorKeepsRunning) {
    LogCapture log;
    SceneObject& c = Character("Soldier");
    auto* animator = c.GetComponent<Animator>();
    // Six faulty calls, repeated three times, must leave six warnings and not eighteen. The NaN
    // values are refused, so Speed keeps its default of 0.5 and the layer its weight of 1.
    for (int i = 0; i < 3; ++i) {
        animator->SetBool("Mvoe", true);
        animator->SetFloat(Animator::StringToHash("Nope"), 1);
        animator->SetFloat("Move", 2);
        animator->SetFloat("Speed", std::nanf(""));
        animator->SetLayerWeight(1, std::nanf(""));
        EXPECT_FALSE(animator->Play("Flying"));
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 6);
    EXPECT_TRUE(log.Contains("Soldier", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("'Mvoe'", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("is a Bool, not a Float", LogLevel::Warning));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    EXPECT_FLOAT_EQ(animator->LayerWeight(1), 1);
    animator->SetBool("Move", true);
    Run(0.5f);
    EXPECT_TRUE(animator->IsInState("Walk")) << "the animator still runs";
}

TEST_F(AnimatorTest, BonesMissingFromTheHierarchyAreWarnedAboutAndSkipped) {
    LogCapture log;
    SceneObject& c = Character();
    // Removed before the first step, so the animator has not yet posed the arm when it goes
    // missing.
    World::Current().DestroyImmediate(c.Node().FindDeep("Arm")->Owner());
    Run(0.1f);
    Run(0.1f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("no node named 'Arm'", LogLevel::Warning));
    EXPECT_NEAR(Bone(c, "Hips").LocalPosition().y, 1, 1e-6f);
}
