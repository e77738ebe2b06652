/*
 * Checks actions that run over time: moving, turning, looking at a target, flickering and
 * despawning. Each test makes an object in a fresh world, sets an action's fields, activates it
 * and steps the world by a fixed time, so every expected value can be worked out from the number
 * of frames. Activation comes after the fields are set, and progress is made in the frames that
 * follow.
 */
#include <cmath>

#include "BehaviourFixture.h"
#include "engine/core/SceneNode.h"
#include "engine/pool/ObjectPool.h"
#include "framework/Behaviour/Executable/DelayedSelfDespawn.h"
#include "framework/Behaviour/Executable/LookAt.h"
#include "framework/Behaviour/Executable/ObjectsFlicker.h"
#include "framework/Behaviour/Executable/RotateBy.h"
#include "framework/Behaviour/Executable/TranslateBy.h"
#include "framework/Helpers/Easing.h"

using namespace KorVane::Behaviour;
using BehaviourTest::BehaviourFixture;
using Engine::Vector3;
using KorVane::Helpers::Easing;

namespace {

using ActionsTest = BehaviourFixture;

TEST_F(ActionsTest, TimedActionsFollowTheirEaseOverTheExecutionTime) {
    for (const auto ease : {Easing::EaseType::linear, Easing::EaseType::easeInQuad, Easing::EaseType::easeOutCubic,
                            Easing::EaseType::easeInOutSine}) {
        Engine::World::Reset();
        Engine::SceneObject& o = Make("Mover");
        auto* move = o.AddComponent<TranslateBy>();
        move->Translation = {0, 2, 0};
        move->EaseType = ease;
        move->ExecutionTime = 1;
        move->Activate();
        // Steps of 0.25 s are exact in floating point, so the fourth frame ends exactly at the
        // execution time of 1 s. With the linear ease the first frame gives y = 0.5.
        for (int i = 1; i <= 4; ++i) {
            Frames(1, 0.25f);
            EXPECT_NEAR(o.Node().LocalPosition().y, Easing::Ease(0.0f, 2.0f, 0.25f * static_cast<float>(i), ease), 1e-4)
                << static_cast<int>(ease) << " at " << i;
        }
        EXPECT_FALSE(move->IsRunning());
        Frames(2, 0.25f);
        EXPECT_NEAR(o.Node().LocalPosition().y, 2, 1e-5) << "the end value stays";
    }
}

TEST_F(ActionsTest, LinearRepeatsRunEveryActivationAndPingPongRunsOn) {
    Engine::SceneObject& o = Make("Mover");
    auto* move = o.AddComponent<TranslateBy>();
    move->Translation = {0, 2, 0};
    move->Repeat = 2;
    move->Activate();
    // Three quarters of the way to 2 is 1.5. The next two frames finish this cycle and put the
    // second one at 0.25 of its way, which is 0.5.
    Frames(3, 0.25f);
    EXPECT_NEAR(o.Node().LocalPosition().y, 1.5f, 1e-4);
    Frames(2, 0.25f);  // the second cycle starts again from the start value
    EXPECT_NEAR(o.Node().LocalPosition().y, 0.5f, 1e-4);
    Frames(3, 0.25f);
    EXPECT_NEAR(o.Node().LocalPosition().y, 2, 1e-4);
    EXPECT_FALSE(move->IsRunning());
    EXPECT_EQ(move->Repeat, 2) << "the tuned count is not used up";
    // The new activation starts from where the object now stands. Six frames are one full cycle
    // and half of the second, which again starts at 2, so y is 2 + 0.5 * 2 = 3.
    move->Activate();  // from +2 towards +4, again two cycles
    Frames(6, 0.25f);
    EXPECT_NEAR(o.Node().LocalPosition().y, 3, 1e-4);
    EXPECT_TRUE(move->IsRunning());

    Engine::SceneObject& p = Make("PingPong");
    auto* swing = p.AddComponent<TranslateBy>();
    swing->Translation = {2, 0, 0};
    swing->Behaviour = RepeatType::pingpong;
    swing->ExecutionTime = 0;  // raised to 0.01
    swing->Activate();
    // Activate writes the raised value back into the field. The change to 1 s afterwards still
    // takes effect, because the running action reads the field as it goes.
    EXPECT_FLOAT_EQ(swing->ExecutionTime, 0.01f);
    swing->ExecutionTime = 1;
    Frames(4, 0.25f);  // up
    EXPECT_NEAR(p.Node().LocalPosition().x, 2, 1e-4);
    Frames(2, 0.25f);  // down again
    EXPECT_NEAR(p.Node().LocalPosition().x, 1, 1e-4);
    // Sixteen frames in all make 4 s, far beyond one swing up and down, and the action is still
    // running.
    Frames(10, 0.25f);
    EXPECT_TRUE(swing->IsRunning());
}

TEST_F(ActionsTest, RotateByTurnsAboutTheObjectsOwnAxes) {
    Engine::SceneObject& o = Make("Turner");
    o.Node().SetLocalRotation(Engine::Quaternion::Euler(0, 90, 0));
    auto* turn = o.AddComponent<RotateBy>();
    turn->Rotation = {90, 0, 0};
    turn->Activate();
    Frames(5, 0.25f);
    // The turn stands on the right of the product, so it applies in the object's own axes. The
    // other order would turn about the parent's axes and give a different result for this start
    // rotation.
    const Engine::Quaternion expected = Engine::Quaternion::Euler(0, 90, 0) * Engine::Quaternion::Euler(90, 0, 0);
    EXPECT_LT(Engine::Quaternion::Angle(o.Node().LocalRotation(), expected), 0.01f);
}

TEST_F(ActionsTest, ADespawnCancelsAPendingSelfDespawn) {
    auto& pool = Engine::World::Current().System<Engine::ObjectPool>();
    // The address of this variable identifies the pool entry; its value plays no part.
    const int key = 0;
    const auto make = [](Engine::SceneNode* parent, Vector3, Engine::Quaternion) {
        Engine::SceneObject& o = Engine::World::Current().CreateObject("Pooled", parent);
        o.AddComponent<DelayedSelfDespawn>()->DespawnDelay = 3;
        return &o;
    };
    Engine::SceneObject* o = pool.Spawn(&key, make, {}, {});
    o->GetComponent<DelayedSelfDespawn>()->Activate();
    Frames(10);  // 1 s
    pool.Despawn(*o);
    // The pool must hand out the same object again, since only then could a timer left from its
    // first life hit the second one.
    ASSERT_EQ(pool.Spawn(&key, make, {}, {}), o);
    // With the 1 s from before, 3.5 s have passed since the first activation. A timer that
    // survived the despawn would have removed the object by now.
    Frames(25);  // past the first life's 3 s
    EXPECT_TRUE(pool.IsSpawned(*o));
    o->GetComponent<DelayedSelfDespawn>()->Activate();
    Frames(31);
    EXPECT_FALSE(pool.IsSpawned(*o));
}

TEST_F(ActionsTest, LookAtTurnsHoldsAndLooksBack) {
    Engine::SceneObject& target = Make("Target");
    target.Node().SetPosition({10, 0, 0});  // 90 degrees to the right
    Engine::SceneObject& o = Make("Looker");
    auto* look = o.AddComponent<LookAt>();
    look->Target = &target;
    int inView = 0;
    look->OnTargetInView.Subscribe([&] { ++inView; });
    look->Activate();
    // The full turn of 90 degrees takes 1.5 s at this speed, and after 14 frames only 84 degrees
    // are done.
    Frames(14);  // 1.4 s at 60 degrees a second: not there yet
    EXPECT_EQ(inView, 0);
    Frames(2);
    EXPECT_EQ(inView, 1);
    EXPECT_LT(Engine::Quaternion::Angle(o.Node().Rotation(), Engine::Quaternion::LookRotation({1, 0, 0})), 0.5f);
    Frames(16);  // held on the target for 2 s
    EXPECT_EQ(inView, 1);
    EXPECT_LT(Engine::Quaternion::Angle(o.Node().Rotation(), Engine::Quaternion::LookRotation({1, 0, 0})), 0.5f);
    // The turn back starts after 1.5 s of turning and 2 s of holding, and takes another 1.5 s. It
    // is over at 5 s, and these frames lead to 5.2 s.
    Frames(20);
    EXPECT_FALSE(look->IsRunning());
    EXPECT_LT(Engine::Quaternion::Angle(o.Node().Rotation(), Engine::Quaternion::Identity()), 0.5f);

    auto* blind = Make("Blind").AddComponent<LookAt>();
    blind->Activate();  // no target: waits, and nothing breaks
    Frames(3);
    EXPECT_TRUE(blind->IsRunning());
}

TEST_F(ActionsTest, ObjectsFlickerTurnsItsObjectsOnFirst) {
    Engine::SceneObject& lamp = Make("Lamp");
    lamp.SetActive(false);
    auto* flicker = Make("Switch").AddComponent<ObjectsFlicker>();
    flicker->Objects.push_back(&lamp);
    // Equal limits take the chance out of the delay, so the lamp changes once in each frame of 0.1
    // s. It starts switched off, so the first change must turn it on.
    flicker->FlickerDelay = {0.1f, 0.1f};
    flicker->Activate();
    Frames(1, 0.1f);
    EXPECT_TRUE(lamp.ActiveSelf());
    Frames(1, 0.1f);
    EXPECT_FALSE(lamp.ActiveSelf());
    Frames(1, 0.1f);
    EXPECT_TRUE(lamp.ActiveSelf());
}

}  // namespace
