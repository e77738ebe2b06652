/*
 * Checks when destruction takes effect and which hooks it runs, for objects, subtrees and single
 * components, and how reparenting treats a node's placement. Inside a frame Destroy leaves its
 * target alive until the frame ends; outside one it acts within the call. The tests read the order
 * of hooks from the shared Calls() record and see the end of a life through Ref, which then reads
 * as none.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/World.h"

using namespace Engine;
using namespace CoreTest;
using Strings = std::vector<std::string>;

namespace {
class DestroyTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Calls().clear();
    }
    void TearDown() override { World::Reset(); }
    // Bound when the fixture is built, before SetUp resets the world, so the tests rely on
    // World::Reset keeping the same World object.
    World& world = World::Current();
};

struct DestroysTarget : Probe {
    Ref<SceneObject> target;
    void OnUpdate() override {
        // Once the target is gone the Ref reads none, so later frames skip the block and
        // stillThere keeps the answer from the frame of the destruction.
        if (SceneObject* t = target.Get()) {
            World::Current().Destroy(*t);
            stillThere = target.Get() != nullptr;
        }
    }
    bool stillThere = false;
};
}  // namespace

TEST_F(DestroyTest, DestructionWaitsForTheEndOfTheFrameThenRefsReadNone) {
    SceneObject& victim = world.CreateObject("victim");
    SceneObject& child = world.CreateObject("child", &victim.Node());
    child.AddComponent<Probe>()->Label = "child";
    victim.AddComponent<Probe>()->Label = "victim";
    auto* killer = world.CreateObject("killer").AddComponent<DestroysTarget>();
    killer->Label = "killer";
    killer->target = &victim;
    Ref<Probe> childProbe = child.GetComponent<Probe>();
    // Drops the records of the setup, leaving only what the frame itself calls.
    Calls().clear();

    world.Step(0.016f);
    EXPECT_TRUE(killer->stillThere) << "still alive during the frame";
    EXPECT_FALSE(killer->target);
    EXPECT_FALSE(childProbe);
    // Disable hooks for the whole subtree come before any destroy hook.
    EXPECT_EQ(Only("disable").size(), 2u);
    // The last four records: both disables, parent first, then both destroys, parent first. At
    // least four must exist for this range to be valid.
    const Strings tail(Calls().end() - 4, Calls().end());
    EXPECT_EQ(tail, (Strings{"victim.disable", "child.disable", "victim.destroy", "child.destroy"}));
    EXPECT_EQ(world.FindObject("child"), nullptr);
}

TEST_F(DestroyTest, DestroyingAComponentLeavesItsObject) {
    SceneObject& o = world.CreateObject("o");
    Ref<Probe> p = o.AddComponent<Probe>();
    world.Step(0.016f);
    world.Destroy(*p);
    // Checked with no Step in between, since Destroy outside a frame doesn't wait for one.
    EXPECT_FALSE(p);
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
    EXPECT_FALSE(o.IsDestroyed());
}

TEST_F(DestroyTest, ObjectsCreatedAndDestroyedInOneFrameRunTheirHooksOnce) {
    struct Churn : Probe {
        void OnUpdate() override {
            SceneObject& temp = World::Current().CreateObject("temp");
            temp.AddComponent<Probe>()->Label = "temp";
            World::Current().Destroy(temp);
            // The second call is deliberate: asking twice in one frame must still give a single
            // destroy hook.
            World::Current().Destroy(temp);
        }
    };
    world.CreateObject("c").AddComponent<Churn>()->Label = "churn";
    world.Step(0.016f);
    EXPECT_EQ(Only("temp.destroy").size(), 1u);
    EXPECT_EQ(Only("temp.update").size(), 0u);
}

TEST_F(DestroyTest, ReparentingKeepsWorldPlacementOrLocalValues) {
    SceneObject& parent = world.CreateObject("parent");
    parent.Node().SetPosition({10, 0, 0});
    parent.Node().SetRotation(Quaternion::Euler(0, 90, 0));
    parent.Node().SetLocalScale({2, 2, 2});
    SceneObject& a = world.CreateObject("a");
    a.Node().SetPosition({10, 0, 5});
    a.Node().SetParent(&parent.Node());
    EXPECT_NEAR(a.Node().Position().z, 5, 1e-5);
    EXPECT_NEAR(a.Node().LocalPosition().x, -2.5f, 1e-5);  // 5 m along world Z is -X under a 90 degree yaw, halved
    // The world scale stays 1 under a parent scaled by 2, so the local scale must have become 0.5.
    EXPECT_NEAR(a.Node().LossyScale().y, 1, 1e-5);

    SceneObject& b = world.CreateObject("b");
    b.Node().SetLocalPosition({1, 0, 0});
    // With false the local values stay and the world placement follows: (1, 0, 0) doubled is (2,
    // 0, 0), the 90 degree yaw turns that to (0, 0, -2), and adding the parent's position gives
    // (10, 0, -2).
    b.Node().SetParent(&parent.Node(), false);
    EXPECT_EQ(b.Node().LocalPosition(), Vector3(1, 0, 0));
    const Vector3 p = b.Node().Position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.z, -2, 1e-5);
    EXPECT_NEAR(parent.Node().InverseTransformPoint(p).x, 1, 1e-5);
    // a was parented before b, so it is first until b is moved ahead of it.
    EXPECT_EQ(a.Node().SiblingIndex(), 0);
    b.Node().SetAsFirstSibling();
    EXPECT_EQ(parent.Node().Child(0), &b.Node());
    EXPECT_EQ(parent.Node().Find("a"), &a.Node());
}
