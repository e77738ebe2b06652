/*
 * Runs small physics scenes in fixed steps and checks which contact and trigger events reach the
 * objects involved. ContactLog components note each event as text such as "begin:ground", naming
 * the other object, and keep the last contact for a closer look. Tests count those entries, since
 * an event sent twice is as wrong as one not sent. Destroying an object shows its effect after the
 * next step, while disabling a collider reports the end straight away.
 */
#include "PhysicsScene.h"

using namespace PhysicsTest;

namespace {
// The pointers are null until DropCrate or the test itself fills them. They do not own their
// objects, which belong to the World and can be destroyed during a test.
class ContactTest : public PhysicsScene {
protected:
    // A crate dropped onto the ground, each with a log; runs until it rests.
    void DropCrate() {
        ground = &Ground();
        groundLog = ground->AddComponent<ContactLog>();
        crate = &Box("crate", {0, 1, 0}, {1, 1, 1});
        crate->AddComponent<RigidBody>();
        crateLog = crate->AddComponent<ContactLog>();
        // One second is enough for the crate to fall, land and settle, so the log holds its begin
        // and some stays.
        Run(1);
    }
    SceneObject* ground = nullptr;
    SceneObject* crate = nullptr;
    ContactLog* groundLog = nullptr;
    ContactLog* crateLog = nullptr;
};
}  // namespace

TEST_F(ContactTest, ALandingBeginsOnceOnBothSidesWithPointsNormalAndImpactVelocity) {
    DropCrate();
    EXPECT_EQ(crateLog->Count("begin:ground"), 1);
    EXPECT_EQ(groundLog->Count("begin:crate"), 1);
    EXPECT_GT(crateLog->Count("stay:ground"), 0);
    EXPECT_EQ(crateLog->Count("end:ground"), 0);
    // Each side gets its own view of the same contact: here the other object is the crate, and the
    // normals of the two logs point in opposite directions.
    const Contact& c = groundLog->last;
    EXPECT_EQ(&c.Object(), crate);
    EXPECT_EQ(c.body, crate->GetComponent<RigidBody>());
    ASSERT_GT(c.pointCount, 0);
    EXPECT_NEAR(c.Point(0).point.y, 0, 0.05f);
    EXPECT_NEAR(c.Point(0).normal.y, -1, 1e-3f) << "the ground's view: pointing from the crate to the ground";
    EXPECT_NEAR(crateLog->last.Point(0).normal.y, 1, 1e-3f);
    // The velocity is the one at impact, not the one after the landing was resolved, which would
    // be close to zero.
    EXPECT_LT(crateLog->last.relativeVelocity.y, -1) << "the crate was falling when it touched";
}

TEST_F(ContactTest, DestroyingOrDisablingATouchingColliderEndsTheContact) {
    DropCrate();
    Destroy(*crate);
    World::Current().Step(0.02f);
    EXPECT_EQ(groundLog->Count("end:crate"), 1);
    // The end must also be the last entry, with no stay reported after it.
    EXPECT_EQ(groundLog->calls.back(), "end:crate");

    // Placed so that it touches the ground from the start. `crateLog` went with the first crate,
    // so only the ground's log is read from here on.
    crate = &Box("crate2", {0, 0.5f, 0}, {1, 1, 1});
    crate->AddComponent<RigidBody>();
    Run(0.2f);
    // Asserted first, as an end means nothing without a begin.
    ASSERT_EQ(groundLog->Count("begin:crate2"), 1);
    crate->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(groundLog->Count("end:crate2"), 1) << "at once, while the collider still exists";
}

TEST_F(ContactTest, TriggersReportEnterStayAndExitAndExitWhenTheVisitorIsDestroyed) {
    SceneObject& zone = Box("zone", {0, 0, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    auto* zoneLog = zone.AddComponent<ContactLog>();
    // Without gravity the ball flies straight through the zone at a constant speed.
    Physics().SetGravity(Vector3::Zero());
    SceneObject& ball = Ball("ball", {0, 0, -3}, 0.25f, true);
    auto* ballLog = ball.AddComponent<ContactLog>();
    ball.GetComponent<RigidBody>()->SetVelocity({0, 0, 5});
    // At speed 5 the ball goes from z = -3 to z = 2, while the zone spans -1 to 1, so it enters
    // and leaves within this one second.
    Run(1);
    EXPECT_EQ(zoneLog->Count("triggerBegin:ball"), 1);
    EXPECT_GT(zoneLog->Count("triggerStay:ball"), 0);
    EXPECT_EQ(zoneLog->Count("triggerEnd:ball"), 1);
    EXPECT_EQ(ballLog->Count("triggerBegin:zone"), 1);
    EXPECT_EQ(zoneLog->Count("begin:ball"), 0) << "no collision contact with a trigger";
    EXPECT_GT(ball.Node().Position().z, 1.5f) << "passed through";

    // Puts the ball back at rest inside the zone for a second begin, so that the exit that follows
    // can come only from its destruction.
    ball.GetComponent<RigidBody>()->SetPosition({0, 0, 0});
    ball.GetComponent<RigidBody>()->SetVelocity(Vector3::Zero());
    Run(0.1f);
    ASSERT_EQ(zoneLog->Count("triggerBegin:ball"), 2);
    Destroy(ball);
    World::Current().Step(0.02f);
    EXPECT_EQ(zoneLog->Count("triggerEnd:ball"), 2);
}

TEST_F(ContactTest, HandlersMayDestroyAndDisableDuringDispatch) {
    // The ground's handler disables the crate's collider and destroys the crate while
    // contacts are being delivered; the rest of the dispatch goes on.
    struct Breaker : Component, IContactHandler {
        // Disabling the collider ends the contact while its own begin is still being delivered,
        // and the object is then marked for destruction in the same call.
        void OnContactBegin(const Contact& c) override {
            c.collider->SetEnabled(false);
            Destroy(c.Object());
        }
    };
    ground = &Ground();
    ground->AddComponent<Breaker>();
    // Shares the object with Breaker and must still hear exactly one begin and one end.
    groundLog = ground->AddComponent<ContactLog>();
    crate = &Box("crate", {0, 1, 0}, {1, 1, 1});
    crate->AddComponent<RigidBody>();
    Run(1);
    EXPECT_EQ(groundLog->Count("begin:crate"), 1);
    EXPECT_EQ(groundLog->Count("end:crate"), 1);
    EXPECT_EQ(World::Current().FindObject("crate"), nullptr);
}

TEST_F(ContactTest, ATriggerRidingOnABodyMovesWithItAndSensesAheadOfIt) {
    // A falling ball with a wider sensing zone on a child; the zone reaches the ground first.
    Ground();
    SceneObject& ball = Ball("ball", {0, 3, 0}, 0.25f, true);
    SceneObject& zone = World::Current().CreateObject("zone", &ball.Node());
    // The child has a collider but no body of its own, so it attaches to the ball's body. Its
    // events are therefore read from the log on the ball.
    auto* sensor = zone.AddComponent<SphereCollider>();
    sensor->SetRadius(1);
    sensor->SetTrigger(true);
    auto* ballLog = ball.AddComponent<ContactLog>();
    EXPECT_EQ(sensor->AttachedRigidBody(), ball.GetComponent<RigidBody>());
    int firstTrigger = -1, firstContact = -1;
    // Gives up after 100 steps, or 2 s. With radius 1 the zone touches the ground when the ball's
    // centre is at height 1, well before the ball itself does; -1 marks an event not seen yet.
    for (int i = 0; i < 100 && firstContact < 0; ++i) {
        World::Current().Step(0.02f);
        if (firstTrigger < 0 && ballLog->Count("triggerBegin:ground") > 0) firstTrigger = i;
        if (ballLog->Count("begin:ground") > 0) firstContact = i;
    }
    ASSERT_GE(firstTrigger, 0);
    ASSERT_GE(firstContact, 0);
    EXPECT_LT(firstTrigger, firstContact);
    // The sensor must have followed the fall, not stayed where it was created.
    EXPECT_NEAR(sensor->WorldBounds().center.y, ball.Node().Position().y, 1e-3f);
    EXPECT_EQ(ballLog->Count("triggerBegin:ball"), 0) << "never senses its own body";
}

TEST_F(ContactTest, AKinematicBodyEnteringAStaticTriggerIsSensed) {
    SceneObject& zone = Box("zone", {0, 0, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    auto* zoneLog = zone.AddComponent<ContactLog>();
    SceneObject& mover = Box("mover", {0, 0, -4}, {1, 1, 1});
    mover.AddComponent<RigidBody>()->SetKinematic(true);
    // Moves the node by 0.2 a step, from z = -4 to 1.8. The box reaches 0.5 to each side and the
    // zone spans -1 to 1, so they overlap from step 13 (z = -1.4) and are apart again by step 28
    // (z = 1.6).
    for (int i = 0; i < 30; ++i) {
        mover.Node().SetPosition({0, 0, -4 + 0.2f * static_cast<float>(i)});
        World::Current().Step(0.02f);
    }
    // Exactly one of each: moving a kinematic body by its node must not look like leaving and
    // entering again on every step.
    EXPECT_EQ(zoneLog->Count("triggerBegin:mover"), 1);
    EXPECT_EQ(zoneLog->Count("triggerEnd:mover"), 1);
}
