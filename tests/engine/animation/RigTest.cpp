/*
 * Builds small bone hierarchies in a test world, attaches look-at, two-bone IK or aim constraints
 * to rig layers, and checks the pose left after the world has stepped. The head tests use the
 * animated character from the shared fixture, while the arm and weapon tests build bare objects
 * with no clip behind them. Constraints sit on the layer's own object, so a layer's weight and the
 * character's rig builder decide how much of the solved pose shows. Expectations are angles and
 * distances with a tolerance, except where the animated pose must come back exactly.
 */
#include <cmath>

#include "AnimationFixture.h"
#include "engine/animation/AimConstraint.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/LookAtConstraint.h"
#include "engine/animation/RigBuilder.h"
#include "engine/animation/RigLayer.h"
#include "engine/animation/TwoBoneIKConstraint.h"
#include "engine/core/Log.h"

using namespace AnimationTest;

namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class RigTest : public AnimationScene {
protected:
    // A null parent makes a root object, for which the local position is also its world position.
    SceneObject& Object(const std::string& name, SceneObject* parent, Vector3 localPosition) {
        SceneObject& o = World::Current().CreateObject(name, parent ? &parent->Node() : nullptr);
        o.Node().SetLocalPosition(localPosition);
        return o;
    }
    // A rig builder on `character` with one layer object of that name.
    RigLayer& Layer(SceneObject& character, const std::string& name) {
        // A character may get several layers through repeated calls, and they all share this one
        // builder.
        if (!character.GetComponent<RigBuilder>()) character.AddComponent<RigBuilder>();
        SceneObject& layer = Object(name, &character, {});
        return *layer.AddComponent<RigLayer>();
    }
    // Shoulder at (0, 1.5, 0), upper and lower arm 0.3 m each hanging down, hint 1 m ahead.
    struct Arm {
        // These objects belong to the current world, so an Arm must not be used after
        // World::Reset; the looping tests make a new one after each reset.
        SceneObject *shoulder, *elbow, *hand, *target, *hint;
        TwoBoneIKConstraint* ik;
    };
    Arm MakeArm() {
        SceneObject& body = Object("Body", nullptr, {});
        Arm arm{};
        arm.shoulder = &Object("Shoulder", &body, {0, 1.5f, 0});
        arm.elbow = &Object("Elbow", arm.shoulder, {0, -0.3f, 0});
        arm.hand = &Object("Hand", arm.elbow, {0, -0.3f, 0});
        // Target and hint are root objects outside the body, so moving the arm cannot drag them
        // along.
        arm.target = &Object("Grip", nullptr, {});
        arm.hint = &Object("ElbowHint", nullptr, {0, 1.2f, 1});
        arm.ik = Layer(body, "RigLayerHands").Owner().AddComponent<TwoBoneIKConstraint>();
        // Bones go in from the root of the limb to its tip.
        arm.ik->SetBones(arm.shoulder, arm.elbow, arm.hand);
        arm.ik->SetTarget(arm.target);
        arm.ik->SetHint(arm.hint);
        return arm;
    }
};

}  // namespace

TEST_F(RigTest, LookAtPointsTheHeadAtItsTargetAtWeightOneAndLeavesTheClipPoseAtZero) {
    SceneObject& c = Character();
    auto* animator = c.GetComponent<Animator>();
    animator->SetLayerWeight(2, 1);  // the nod clip tips the head 30 degrees
    SceneObject& target = Object("Target", nullptr, {1.5f, 3, 2});
    RigLayer& layer = Layer(c, "RigLayerHead");
    auto* look = layer.Owner().AddComponent<LookAtConstraint>();
    look->SetBone(&Bone(c, "Head").Owner());
    look->SetTarget(&target);
    struct Case {
        float weight;
        float maxDegreesOff;  // from the direction to the target
    };
    // Weight 1 comes round again after 0 to show that fading the layer out does not stop it from
    // taking hold later. At weight 0 the 100 degree bound says little; the exact comparison with
    // the clip's 30 degree tip is the real check there.
    for (const Case k : {Case{1, 1}, Case{0, 100}, Case{1, 1}}) {
        layer.SetWeight(k.weight);
        Run(0.1f);
        SceneNode& head = Bone(c, "Head");
        const Vector3 forward = head.Rotation() * Vector3::Forward();
        const float off = Vector3::Angle(forward, target.Node().Position() - head.Position());
        SCOPED_TRACE(k.weight);
        EXPECT_LT(off, k.maxDegreesOff);
        if (k.weight == 0) {
            EXPECT_EQ(head.LocalRotation(), Quaternion::Euler(30, 0, 0).Normalized()) << "clip pose untouched";
        }
    }
    // Behind the head the turn stops at the limit.
    look->SetLimit(60);
    target.Node().SetPosition({0, 2, -5});
    Run(0.1f);
    // The limit is measured from the animated direction, not from the rest pose: the head ends 60
    // degrees away from the forward that the nod clip gives it. The layer's weight is still 1 from
    // the last case, so the turn is not scaled down.
    const Vector3 animatedForward = Quaternion::Euler(30, 0, 0) * Vector3::Forward();
    EXPECT_NEAR(Vector3::Angle(Bone(c, "Head").Rotation() * Vector3::Forward(), animatedForward), 60, 0.5f);
}

TEST_F(RigTest, RigBuilderFindsLayersByNameAndSwitchesTheWholeRigOff) {
    SceneObject& c = Character();
    SceneObject& target = Object("Target", nullptr, {3, 2, 0});
    RigLayer& head = Layer(c, "RigLayerHead");
    Layer(c, "RigLayerWeaponAim");
    auto* look = head.Owner().AddComponent<LookAtConstraint>();
    look->SetBone(&Bone(c, "Head").Owner());
    look->SetTarget(&target);
    auto* rig = c.GetComponent<RigBuilder>();
    // Both layers were added after the builder, so the lookup has to see layers that arrive late.
    // A name without a layer gives null.
    EXPECT_EQ(rig->FindLayer("RigLayerHead"), &head);
    EXPECT_NE(rig->FindLayer("RigLayerWeaponAim"), nullptr);
    EXPECT_EQ(rig->FindLayer("RigLayerHands"), nullptr);
    Run(0.1f);
    // The target is far to the character's side, so a working rig must turn the head by a large
    // angle; the exact identity check further down then proves that switching the builder off
    // removes all of it.
    EXPECT_GT(Quaternion::Angle(Bone(c, "Head").LocalRotation(), Quaternion::Identity()), 45);
    rig->SetEnabled(false);
    Run(0.1f);
    EXPECT_EQ(Bone(c, "Head").LocalRotation(), Quaternion::Identity()) << "the animated pose without the rig";
}

TEST_F(RigTest, NanWeightsAreRefusedWithOneWarning) {
    SceneObject& c = Character();
    RigLayer& layer = Layer(c, "RigLayerHead");
    LogCapture log;
    layer.SetWeight(0.25f);
    layer.SetWeight(std::nanf(""));
    layer.SetWeight(std::nanf(""));
    // A NaN leaves the previous weight in place, whereas the finite 7 is clamped to 1. The single
    // warning counted at the end shows both that the second NaN stays quiet and that clamping does
    // not warn.
    EXPECT_FLOAT_EQ(layer.Weight(), 0.25f);
    layer.SetWeight(7);
    EXPECT_FLOAT_EQ(layer.Weight(), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("RigLayerHead", LogLevel::Warning));
}

TEST_F(RigTest, TwoBoneIkReachesReachableTargetsWithTheElbowTowardsTheHint) {
    // The arm reaches 0.3 + 0.3 = 0.6 m from the shoulder at (0, 1.5, 0). These targets lie
    // between 0.1 m, which folds the arm sharply, and about 0.54 m, so each can be met exactly.
    const Vector3 targets[] = {
        {0.2f, 1.2f, 0.3f}, {0, 1.5f, 0.45f}, {-0.3f, 1.9f, 0.2f}, {0.35f, 1.1f, -0.1f}, {0, 1.5f, 0.1f}};
    for (const Vector3 t : targets) {
        // A fresh world makes each solve start from the straight, hanging arm and not from the
        // previous target's pose.
        World::Reset();
        Arm arm = MakeArm();
        arm.target->Node().SetPositionAndRotation(t, Quaternion::Euler(10, 20, 30));
        World::Current().Step(0.02f);
        SCOPED_TRACE(testing::Message() << "target " << t.x << " " << t.y << " " << t.z);
        EXPECT_LT(Vector3::Distance(arm.hand->Node().Position(), t), 0.01f);
        // Bone lengths must survive the solve: the hand has to arrive by rotating the joints, not
        // by stretching them.
        EXPECT_NEAR(Vector3::Distance(arm.shoulder->Node().Position(), arm.elbow->Node().Position()), 0.3f, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(arm.elbow->Node().Position(), arm.hand->Node().Position()), 0.3f, 1e-4f);
        EXPECT_LT(Quaternion::Angle(arm.hand->Node().Rotation(), arm.target->Node().Rotation()), 0.1f);
        // With shoulder and hand fixed, the elbow can only swing around the line between them.
        // Removing the part along that line from both elbow and hint leaves the two swing
        // directions, which must agree.
        const Vector3 line = (t - arm.shoulder->Node().Position()).Normalized();
        const Vector3 elbow =
            Vector3::ProjectOnPlane(arm.elbow->Node().Position() - arm.shoulder->Node().Position(), line);
        const Vector3 hint =
            Vector3::ProjectOnPlane(arm.hint->Node().Position() - arm.shoulder->Node().Position(), line);
        EXPECT_LT(Vector3::Angle(elbow, hint), 1) << "the elbow bends towards the hint";
    }
}

TEST_F(RigTest, TwoBoneIkStretchesStraightTowardsUnreachableTargetsWithoutNan) {
    struct Case {
        Vector3 target;
        bool hint;
    };
    // Three targets are out of reach, among them one straight below, in line with the hanging arm,
    // and one solved without a hint. The last lies on the shoulder itself, where the direction to
    // the target has zero length.
    const Case cases[] = {{{0, 1.5f, 3}, true}, {{2, 0, 0}, false}, {{0, -5, 0}, true}, {{0, 1.5f, 0}, true}};
    for (const Case& c : cases) {
        World::Reset();
        Arm arm = MakeArm();
        if (!c.hint) arm.ik->SetHint(nullptr);
        arm.target->Node().SetPosition(c.target);
        World::Current().Step(0.02f);
        // The second step solves again once the arm has been straightened, where the elbow no
        // longer shows a bend direction of its own.
        World::Current().Step(0.02f);
        SCOPED_TRACE(testing::Message() << "target " << c.target.x << " " << c.target.y << " " << c.target.z);
        const Vector3 s = arm.shoulder->Node().Position(), e = arm.elbow->Node().Position(),
                      h = arm.hand->Node().Position();
        // Comes before the skip so that the target on the shoulder is checked as well.
        ASSERT_TRUE(Finite(e) && Finite(h));
        if (c.target == s) continue;  // no direction to reach in; finite is all that is asked
        EXPECT_NEAR(Vector3::Distance(s, h), 0.6f, 1e-3f) << "fully stretched";
        EXPECT_LT(Vector3::Angle(h - s, c.target - s), 0.5f) << "towards the target";
        EXPECT_LT(Vector3::Angle(e - s, h - e), 0.5f) << "straight";
    }
}

TEST_F(RigTest, AimTurnsTheChainSoThatTheWeaponPointsAtTheTarget) {
    SceneObject& body = Object("Body", nullptr, {});
    SceneObject& spine = Object("Spine", &body, {0, 1.2f, 0});
    SceneObject& gun = Object("Gun", &spine, {0.2f, 0.3f, 0.4f});
    SceneObject& target = Object("Target", nullptr, {});
    auto* aim = Layer(body, "RigLayerWeaponAim").Owner().AddComponent<AimConstraint>();
    aim->SetBones({&spine, &gun});
    aim->SetTarget(&target);
    for (const Vector3 t : {Vector3{5, 2, 10}, Vector3{-8, 0, 6}, Vector3{0, 6, 4}}) {
        target.Node().SetPosition(t);
        // Both bones go back to rest so that each target is solved from the same pose and the
        // spine's angle below measures this turn alone.
        spine.Node().SetLocalRotation(Quaternion::Identity());
        gun.Node().SetLocalRotation(Quaternion::Identity());
        World::Current().Step(0.02f);
        const Vector3 muzzle = gun.Node().Rotation() * Vector3::Forward();
        // The direction is taken from the gun's position after the step, because turning the spine
        // also carries the gun, which is offset from it, to another place.
        EXPECT_LT(Vector3::Angle(muzzle, t - gun.Node().Position()), 1) << t.x;
        EXPECT_GT(Quaternion::Angle(spine.Node().LocalRotation(), Quaternion::Identity()), 1)
            << "the spine shares the turn";
    }
}
