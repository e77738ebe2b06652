/*
 * Checks when behaviour triggers run the action components on their object, by attaching a
 * counting action and stepping a simulated world frame by frame. No test wires the two together by
 * hand: sharing an object is enough. Counts are cumulative, so a later expectation includes the
 * activations before it. Pool tests build their objects through a small spawner and look at what
 * survives from one life to the next, while volume tests move colliders in and out of a trigger
 * box and let physics report it.
 */
#include <functional>

#include "BehaviourFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/ObjectPool.h"
#include "framework/Behaviour/Executable/Executable.h"
#include "framework/Behaviour/Trigger/OnDespawned.h"
#include "framework/Behaviour/Trigger/OnEnabled.h"
#include "framework/Behaviour/Trigger/OnSpawned.h"
#include "framework/Behaviour/Trigger/OnStart.h"
#include "framework/Behaviour/Trigger/OnTrigger.h"
#include "framework/Behaviour/Trigger/Repeat.h"

using namespace KorVane::Behaviour;
using BehaviourTest::BehaviourFixture;
using Engine::Vector3;

namespace {

// Counts its activations.
class Counter : public Executable {
public:
    int count = 0;
    void Activate() override { ++count; }
};

using TriggersTest = BehaviourFixture;

// The delay runs on scaled time. At scale 1, four frames give 0.4 s, short of 0.5 s, and two more
// pass it; at scale 0.5, nine frames give 0.45 s and eleven give 0.55 s. The two-frame window
// keeps the check off the exact boundary, where summed floats could fall on either side.
TEST_F(TriggersTest, OnStartActivatesTheObjectsActionsAfterItsDelayOfGameTime) {
    struct Case {
        float delay, timeScale;
        int framesBefore;  // frames of 0.1 s after which it has not fired yet
        int framesToFire;
    };
    for (const Case c : {Case{0, 1, 0, 1}, Case{0.5f, 1, 4, 2}, Case{0.5f, 0.5f, 9, 2}}) {
        Engine::World::Reset();
        Engine::Time::SetTimeScale(c.timeScale);
        Engine::SceneObject& o = Make("Scripted");
        // Set after the component exists but before a frame has run, so the start already sees
        // this case's delay.
        o.AddComponent<OnStart>()->ActivationDelay = c.delay;
        auto* counter = o.AddComponent<Counter>();
        Frames(c.framesBefore);
        EXPECT_EQ(counter->count, 0) << c.delay << " x" << c.timeScale;
        Frames(c.framesToFire);
        EXPECT_EQ(counter->count, 1) << c.delay << " x" << c.timeScale;
        // At half scale this is still 1 s of game time, twice the delay, so a trigger that rearmed
        // itself would show here.
        Frames(20);
        EXPECT_EQ(counter->count, 1);
    }
}

TEST_F(TriggersTest, ActionsRegisterOnlyWithTriggersThatAskForIt) {
    Engine::SceneObject& o = Make("Scripted");
    auto* registering = o.AddComponent<OnEnabled>();
    auto* silent = o.AddComponent<OnEnabled>();
    // Cleared before the counter is added, so the counter finds one trigger that takes it and one
    // that does not.
    silent->AutoRegisterExecutablesInObject = false;
    auto* counter = o.AddComponent<Counter>();
    int sceneEvents = 0;
    silent->TriggerAction.Subscribe([&] { ++sceneEvents; });
    registering->Activate();
    // The flag limits which actions are registered, not whether the trigger fires: its own
    // subscribers still hear it, while the count stays at 1.
    silent->Activate();
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(sceneEvents, 1);
    EXPECT_TRUE(silent->WasTriggered());
    // Both triggers are enabled again, yet the count rises by one, from the registering trigger
    // alone.
    o.SetActive(false);
    o.SetActive(true);  // every enable fires
    EXPECT_EQ(counter->count, 2);
}

TEST_F(TriggersTest, RepeatFiresOncePerFrameAndCarriesTheRestOver) {
    Engine::SceneObject& o = Make("Scripted");
    o.AddComponent<Repeat>()->RepeatTime = 1;
    auto* counter = o.AddComponent<Counter>();
    // Eighths of a second are exact in binary, so eight such frames add up to exactly 1 and the
    // second activation falls on a known frame.
    Frames(1, 0.125f);
    EXPECT_EQ(counter->count, 1) << "fires at its first frame";
    Frames(6, 0.125f);  // 0.875 s gathered, the first frame's included
    EXPECT_EQ(counter->count, 1);
    Frames(1, 0.125f);
    EXPECT_EQ(counter->count, 2);

    // A frame of 2.5 s of game time (frames are capped, so through the time scale).
    Engine::Time::SetTimeScale(2.5f / 0.25f);
    // The 2.5 s cover the period twice, but one activation is made and takes 1 s off, leaving 1.5
    // s. The next tiny frame makes that 1.501 s, fires again and leaves 0.501 s.
    Frames(1, 0.25f);
    EXPECT_EQ(counter->count, 3) << "one activation a frame";
    Engine::Time::SetTimeScale(1);
    Frames(1, 0.001f);
    EXPECT_EQ(counter->count, 4) << "the 1.5 s kept fire the next frame";
    Frames(3, 0.125f);  // 0.501 s kept + 0.375 s
    EXPECT_EQ(counter->count, 4);
    // 0.876 s + 0.125 s = 1.001 s, just past the period.
    Frames(1, 0.125f);
    EXPECT_EQ(counter->count, 5);
}

// A pooled object of the given setup, spawned and despawned through the pool.
struct Pooled {
    // The setup adds the components. It is kept because the factory lambda calls it through this
    // object, which therefore has to outlive its spawns.
    explicit Pooled(std::function<void(Engine::SceneObject&)> setup) : setup_(std::move(setup)) {}
    Engine::SceneObject* Spawn() {
        // Its own address is the key given to the pool, so two spawners in one test do not share
        // objects, and a spawn after a despawn can hand back the same one.
        return Pool().Spawn(this,
                            [this](Engine::SceneNode* parent, Vector3, Engine::Quaternion) {
                                Engine::SceneObject& o = Engine::World::Current().CreateObject("Pooled", parent);
                                setup_(o);
                                return &o;
                            },
                            {}, {});
    }
    // Looked up in the current world on each call, as a kept reference would not survive a world
    // reset.
    static Engine::ObjectPool& Pool() { return Engine::World::Current().System<Engine::ObjectPool>(); }
    std::function<void(Engine::SceneObject&)> setup_;
};

TEST_F(TriggersTest, PoolTriggersFireEveryLifeAfterTheirDelay) {
    Pooled spawned([](Engine::SceneObject& o) {
        o.AddComponent<OnSpawned>()->ActivationDelay = 0.3f;
        o.AddComponent<Counter>();
    });
    Engine::SceneObject* a = spawned.Spawn();
    auto* counter = a->GetComponent<Counter>();
    // 0.4 s, past the 0.3 s delay.
    Frames(4);
    EXPECT_EQ(counter->count, 1);
    Pooled::Pool().Despawn(*a);
    // The counter pointer was taken from the first life, so the rest of the test relies on the
    // pool returning the same object. Its count carries on from 1.
    ASSERT_EQ(spawned.Spawn(), a);
    Frames(4);
    EXPECT_EQ(counter->count, 2);

    Pooled despawned([](Engine::SceneObject& o) {
        o.AddComponent<OnDespawned>();
        o.AddComponent<Counter>();
    });
    Engine::SceneObject* b = despawned.Spawn();
    Frames(2);
    EXPECT_EQ(b->GetComponent<Counter>()->count, 0);
    Pooled::Pool().Despawn(*b);
    // No frame runs between the despawn and this check: without a delay the action fires inside
    // Despawn, and the despawned object can still be read.
    EXPECT_EQ(b->GetComponent<Counter>()->count, 1);
}

TEST_F(TriggersTest, APendingActivationEndsWithTheLifeThatScheduledIt) {
    Pooled spawned([](Engine::SceneObject& o) {
        o.AddComponent<OnSpawned>()->ActivationDelay = 1;
        o.AddComponent<Counter>();
    });
    Engine::SceneObject* a = spawned.Spawn();
    auto* counter = a->GetComponent<Counter>();
    Frames(5);
    Pooled::Pool().Despawn(*a);  // half way through the delay
    // 1.5 s since the spawn, well past the delay of 1 s, so a surviving timer would have fired by
    // now.
    Frames(10);
    EXPECT_EQ(counter->count, 0) << "the first life's activation never comes";
    spawned.Spawn();
    // 0.6 s into the second life. Had the first life's 0.5 s been kept, the sum of 1.1 s would
    // already have fired.
    Frames(6);
    EXPECT_EQ(counter->count, 0) << "nor lands early in the next life";
    // 1.1 s into the second life, whose own full delay has now passed.
    Frames(5);
    EXPECT_EQ(counter->count, 1);

    Pooled despawned([](Engine::SceneObject& o) {
        o.AddComponent<OnDespawned>()->ActivationDelay = 1;
        o.AddComponent<Counter>();
    });
    Engine::SceneObject* b = despawned.Spawn();
    Pooled::Pool().Despawn(*b);
    Frames(5);
    ASSERT_EQ(despawned.Spawn(), b);  // back in play before the despawn's activation
    // 1.5 s after the despawn in total; the respawn has cancelled what the despawn scheduled.
    Frames(10);
    EXPECT_EQ(b->GetComponent<Counter>()->count, 0);
}

struct VolumeTest : BehaviourFixture {
    void SetUp() override {
        BehaviourFixture::SetUp();
        // Without gravity a body stays where a test puts it, and one with a velocity does not fall
        // out of the box.
        Engine::World::Current().System<Engine::PhysicsWorld>().SetGravity(Vector3::Zero());
        Engine::SceneObject& zone = Make("Zone");
        zone.AddComponent<Engine::BoxCollider>()->SetSize({4, 4, 4});
        zone.GetComponent<Engine::BoxCollider>()->SetTrigger(true);
        trigger = zone.AddComponent<OnTrigger>();
        // The mask holds one bit per layer, so this accepts layer 3, the default layer of Visitor.
        trigger->TriggerLayerMask = 1 << 3;
        counter = zone.AddComponent<Counter>();
        trigger->TriggerExitAction.Subscribe([this] { ++exits; });
        trigger->TriggerExitAndEmptyAction.Subscribe([this] { ++empties; });
        trigger->TriggerExitEvent.Subscribe([this] { ++exitEvents; });
        trigger->TriggerExitAndEmptyEvent.Subscribe([this] { ++emptyEvents; });
    }
    Engine::SceneObject& Visitor(const char* name, Vector3 at, int layer = 3) {
        Engine::SceneObject& o = Make(name);
        o.SetLayer(layer);
        // Placed before the collider and body are added, so they start at this position and do not
        // pass through the zone on the way.
        o.Node().SetPosition(at);
        o.AddComponent<Engine::SphereCollider>()->SetRadius(0.25f);
        o.AddComponent<Engine::RigidBody>()->SetKinematic(true);
        return o;
    }
    static void MoveTo(Engine::SceneObject& o, Vector3 at) { o.GetComponent<Engine::RigidBody>()->SetPosition(at); }
    // Enter and exit are found by the simulation, not by MoveTo, so the tests call this between a
    // move and its expectations.
    void Physics() { Frames(3, 0.02f); }

    OnTrigger* trigger = nullptr;
    Counter* counter = nullptr;
    int exits = 0, empties = 0, exitEvents = 0, emptyEvents = 0;
};

TEST_F(VolumeTest, ExitAndEmptyFollowOnlyTheLastLeaver) {
    Engine::SceneObject& a = Visitor("a", {10, 0, 0});
    Engine::SceneObject& b = Visitor("b", {-10, 0, 0});
    Engine::SceneObject& other = Visitor("other", {0, 10, 0}, 4);
    Physics();
    MoveTo(a, {0.5f, 0, 0});
    MoveTo(b, {-0.5f, 0, 0});
    MoveTo(other, {0, 0.5f, 0});  // not in the mask: no activation, no count
    Physics();
    EXPECT_EQ(counter->count, 2);
    EXPECT_EQ(trigger->ColliderCounter(), 2);

    MoveTo(a, {10, 0, 0});
    // Leaving is filtered by the mask too: two objects go out here, but one exit is counted.
    MoveTo(other, {0, 10, 0});
    Physics();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(exitEvents, 1);
    // Still zero because b is inside; the empty notifications wait for the collider count to reach
    // 0.
    EXPECT_EQ(empties + emptyEvents, 0);

    MoveTo(b, {-10, 0, 0});
    Physics();
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(empties, 1);
    EXPECT_EQ(emptyEvents, 1);
    EXPECT_EQ(trigger->ColliderCounter(), 0);
    EXPECT_EQ(counter->count, 2) << "without UseOnTriggerStay staying fires nothing";
}

TEST_F(VolumeTest, AColliderThatGoesInsideStillLeaves) {
    struct Case {
        const char* how;
        void (*leave)(Engine::SceneObject&);
    };
    const Case cases[] = {
        {"destroyed", [](Engine::SceneObject& o) { Engine::World::Current().Destroy(o); }},
        {"deactivated", [](Engine::SceneObject& o) { o.SetActive(false); }},
        {"collider disabled",
         [](Engine::SceneObject& o) { o.GetComponent<Engine::SphereCollider>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        // The visitor count needs no reset, since each round must end with it back at 0. A
        // deactivated or disabled visitor stays in the world for later rounds, and the expected 1
        // below shows that it no longer counts.
        exits = empties = 0;
        Engine::SceneObject& v = Visitor(c.how, {0, 0, 0});
        Physics();
        ASSERT_EQ(trigger->ColliderCounter(), 1) << c.how;
        // The visitor may be destroyed by this call, so v must not be used after it.
        c.leave(v);
        Physics();
        EXPECT_EQ(exits, 1) << c.how;
        EXPECT_EQ(empties, 1) << c.how;
        EXPECT_EQ(trigger->ColliderCounter(), 0) << c.how;
    }
}

TEST_F(VolumeTest, StayActivatesEveryStepOnlyWhenAskedTo) {
    trigger->UseOnTriggerStay = true;
    Engine::SceneObject& a = Visitor("a", {0, 0, 0});
    a.GetComponent<Engine::RigidBody>()->SetKinematic(false);
    // At 0.1 units a second, eight frames of 0.02 s move it 0.016 units, so it never nears the
    // edge of the box.
    a.GetComponent<Engine::RigidBody>()->SetVelocity({0.1f, 0, 0});
    Frames(4, 0.02f);
    // A lower bound, as the exact number of physics steps in four frames is not what is tested:
    // one enter and at least two stays.
    EXPECT_GE(counter->count, 3) << "the enter, then every step inside";
    // Switched off while the collider is inside, which shows that the flag is read at each step
    // and not just on entering.
    trigger->UseOnTriggerStay = false;
    const int before = counter->count;
    Frames(4, 0.02f);
    EXPECT_EQ(counter->count, before);
}

}  // namespace
