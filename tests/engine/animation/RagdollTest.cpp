/*
 * Checks the ragdoll's life on real human templates: following the animator, falling under
 * physics, frozen where it lies, and losing a body while simulated. Simulate hands the bones from
 * the animator to the rigid bodies and Freeze makes those bodies kinematic. Joint angles are
 * measured independently from the nodes' rotations, so limits are checked against what the bones
 * do and not against what the joint reports.
 */
#include <cmath>

#include "HumanContentFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Ragdoll.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBodyJoint.h"

using namespace AnimationTest;

namespace {

// How far a joint has turned from the placement it had when it was made, in the connected
// body's frame: the swing of its axis and, for hinges, the signed turn about it.
struct JointProbe {
    RigidBodyJoint* joint;
    SceneNode* parent;
    Quaternion rest;  // the object's rotation relative to the parent's

    // Taking the parent's rotation out means that the tumbling of the whole body does not count as
    // a turn of the joint.
    Quaternion Now() const { return Quaternion::Inverse(parent->Rotation()) * joint->Node().Rotation(); }
    // Compares where the joint's axis points now with where it pointed at rest. A twist about the
    // axis itself leaves this at 0.
    float Swing() const {
        const Vector3 axis = joint->Axis().Normalized();
        return Vector3::Angle(rest * axis, Now() * axis);
    }
    float Hinge() const {
        const Vector3 axis = rest * joint->Axis().Normalized();
        // Any vector at right angles to the axis will do for measuring the turn. Up serves to
        // build it unless the axis is itself nearly vertical, where the cross product would shrink
        // towards zero.
        const Vector3 across = Vector3::Cross(axis, std::fabs(axis.y) < 0.9f ? Vector3::Up() : Vector3::Right());
        // The rotation since rest, in the parent's frame, where the axis above also lives. After a
        // pure turn about the axis, the signed angle between the vector and its turned copy is the
        // hinge angle.
        const Quaternion turn = Now() * Quaternion::Inverse(rest);
        return Vector3::SignedAngle(across, turn * across, axis);
    }
};

class RagdollTest : public HumanScene {};

}  // namespace

TEST_F(RagdollTest, DroppedFromTwoMetresItLandsKeepsItsJointsWithinTheirLimitsAndSleeps) {
    SceneObject& human = Human("HumanSoldier", {0, 2, 0});
    auto* ragdoll = human.GetComponent<Ragdoll>();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(ragdoll->Bodies().size(), 11u);
    std::vector<JointProbe> probes;
    std::vector<RigidBodyJoint*> joints;
    human.GetComponentsInChildren(joints, true);
    // Ten joints tie eleven bodies into a tree: the root body has none.
    ASSERT_EQ(joints.size(), 10u);
    for (RigidBodyJoint* j : joints) {
        SceneNode* parent = &j->ConnectedBody()->Node();
        // Must be recorded before Simulate, while the limbs are still as the joints were made.
        probes.push_back({j, parent, Quaternion::Inverse(parent->Rotation()) * j->Node().Rotation()});
    }
    ragdoll->Simulate();
    ragdoll->AddImpulse({20, 0, 30});
    EXPECT_FALSE(human.GetComponent<Animator>()->Enabled());
    // The worst excess over a limit seen on any frame, in degrees.
    float swingOver = 0, hingeOver = 0, hingeOffAxis = 0;
    bool slept = false;
    for (int frame = 0; frame < 750 && !slept; ++frame) {
        World::Current().Step(0.02f);
        for (const JointProbe& p : probes) {
            if (p.joint->Kind() == JointKind::ConeTwist) {
                swingOver = std::max(swingOver, p.Swing() - p.joint->SwingLimit());
            } else {
                const float h = p.Hinge();
                // With limits of 0 and 120, an angle of 125 gives an excess of 5 and an angle of
                // -8 gives 8. Within the limits both terms are negative and the stored maximum
                // stays.
                hingeOver = std::max({hingeOver, p.joint->LowLimit() - h, h - p.joint->HighLimit()});
                hingeOffAxis = std::max(hingeOffAxis, p.Swing());
            }
        }
        // The first second does not count, so a ragdoll that has not started to move is not taken
        // for one that has come to rest.
        slept = frame > 50 && ragdoll->IsAsleep();
    }
    // The solver lets limits give a little under the landing's impact; a limb folding
    // through the body would be far beyond these.
    EXPECT_LT(swingOver, 15);
    EXPECT_LT(hingeOver, 15);
    EXPECT_LT(hingeOffAxis, 20) << "a hinge turns about its axis only";
    EXPECT_TRUE(slept) << "comes to rest within 15 s";
    for (RigidBody* b : ragdoll->Bodies()) {
        EXPECT_GT(b->Node().Position().y, -0.05f) << b->Owner().Name() << " stays above the ground";
        EXPECT_LT(b->Node().Position().y, 0.6f) << b->Owner().Name() << " lies on the ground";
    }
}

TEST_F(RagdollTest, KinematicAgainItFreezesInItsFallenPose) {
    SceneObject& human = Human("HumanCivilian", {0, 0, 0});
    auto* ragdoll = human.GetComponent<Ragdoll>();
    // Lets the animator pose the bones before physics takes over.
    Run(0.2f);
    ragdoll->Simulate();
    ragdoll->AddImpulse({0, 0, 80});
    Run(1.5f);
    ragdoll->Freeze();
    std::vector<Vector3> fallen;
    for (RigidBody* b : ragdoll->Bodies()) fallen.push_back(b->Node().Position());
    EXPECT_LT(Bone(human, "Head").Position().y, 1.0f) << "it has fallen";
    // Two more seconds in which neither gravity nor the animator may move the bodies. The
    // comparison below relies on Bodies returning them in the same order as before.
    Run(2);
    size_t i = 0;
    for (RigidBody* b : ragdoll->Bodies()) {
        EXPECT_TRUE(b->IsKinematic());
        EXPECT_LT(Vector3::Distance(b->Node().Position(), fallen[i++]), 1e-4f) << b->Owner().Name();
    }
}

TEST_F(RagdollTest, WhileAnimatedTheBonesFollowTheAnimatorAndTheBodiesDoNotFall) {
    SceneObject& human = Human("HumanSoldier", {0, 0, 0});
    Run(1);
    // Simulate is not called here, so hips at standing height show that the bodies do not sag
    // under gravity.
    EXPECT_NEAR(Bone(human, "Hips").Position().y, 0.95f, 0.05f);
    human.GetComponent<Animator>()->SetInteger("AnimationState", 10);
    Run(1);
    EXPECT_TRUE(human.GetComponent<Animator>()->IsInState("HideoutCrouch"));
    EXPECT_NEAR(Bone(human, "Hips").Position().y, 0.55f, 0.05f) << "crouched, held by the clip rather than by physics";
}

TEST_F(RagdollTest, JointsSurviveABodyDestroyedUnderThemAndRefuseNonAncestors) {
    SceneObject& human = Human("HumanSoldier", {0, 1, 0});
    auto* ragdoll = human.GetComponent<Ragdoll>();
    ragdoll->Simulate();
    Run(0.1f);
    // The torso's body goes while the joints of the head and arms still name it.
    World::Current().Destroy(*Bone(human, "Torso").Owner().GetComponent<RigidBody>());
    // Steps on with joints whose connected body is gone; the list of bodies must also have dropped
    // it.
    Run(1);
    EXPECT_EQ(ragdoll->Bodies().size(), 10u);
    LogCapture log;
    SceneObject& loose = World::Current().CreateObject("Loose");
    // The object gets its own body first, so what the joint lacks is a body on an object above.
    loose.AddComponent<RigidBody>();
    auto* joint = loose.AddComponent<RigidBodyJoint>();
    EXPECT_EQ(joint->ConnectedBody(), nullptr);
    EXPECT_TRUE(log.Contains("needs a RigidBody on its object and one on an object above it", LogLevel::Error));
    // A joint left without a connected body must not disturb later steps.
    Run(0.1f);
}
