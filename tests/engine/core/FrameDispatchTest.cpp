/*
 * Checks which per-frame hooks the engine calls on a component, and when a waiting component gets
 * its start. The first tests compare the hook flags held by each reflected kind with the hooks it
 * overrides, and cover a class without reflection of its own. The rest step the world and compare
 * the recorded order of calls. Each frame is 0.02 s, the same as the fixed step set in SetUp, so
 * one Step brings one fixed step.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

using namespace Engine;
using namespace CoreTest;
using Strings = std::vector<std::string>;

namespace {
class FrameDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Time::SetFixedDeltaTime(0.02f);
        Calls().clear();
    }
    void TearDown() override { World::Reset(); }
    template <class T>
    T* Add(SceneObject& o, const std::string& label) {
        // The create and enable hooks run inside AddComponent, before the label is set, so a Probe
        // records them as "probe.create" and "probe.enable".
        T* c = o.AddComponent<T>();
        c->Label = label;
        return c;
    }
    World& world = World::Current();
};

// Kinds that declare their reflection, with some of the per-frame hooks.
class NoFrameHooks : public Component {
    BRAKMOR_REFLECTED(NoFrameHooks, Component)
public:
    std::string Label;
    void OnStart() override { Calls().push_back(Label + ".start"); }
};
class UpdateOnly : public Component {
    BRAKMOR_REFLECTED(UpdateOnly, Component)
public:
    void OnUpdate() override {}
};
// Overrides nothing itself, so its update flag can only come from the base.
class UpdateOnlyChild : public UpdateOnly {
    BRAKMOR_REFLECTED(UpdateOnlyChild, UpdateOnly)
};
// The overrides are private, so finding them must not depend on being able to name them from
// outside the class.
class PrivateFixedStep : public Component {
    BRAKMOR_REFLECTED(PrivateFixedStep, Component)
    void OnFixedStep() override {}
    void OnAfterUpdate() override {}
};
// The bodies are empty because these kinds have no fields to register; the hook flags are filled
// in without being listed here.
BRAKMOR_REFLECT(NoFrameHooks) {}
BRAKMOR_REFLECT(UpdateOnly) {}
BRAKMOR_REFLECT(UpdateOnlyChild) {}
BRAKMOR_REFLECT(PrivateFixedStep) {}
}  // namespace

TEST_F(FrameDispatchTest, AKindKnowsWhichPerFrameHooksItOrABaseOverrides) {
    const struct {
        const TypeInfo& kind;
        unsigned hooks;
    } cases[] = {
        {Component::StaticType(), 0},
        {NoFrameHooks::StaticType(), 0},
        {Probe::StaticType(), TypeInfo::AllFrameHooks},
        {UpdateOnly::StaticType(), TypeInfo::UpdateHook},
        {UpdateOnlyChild::StaticType(), TypeInfo::UpdateHook},
        {PrivateFixedStep::StaticType(), TypeInfo::FixedStepHook | TypeInfo::AfterUpdateHook},
    };
    for (const auto& c : cases) EXPECT_EQ(c.kind.frameHooks, c.hooks) << c.kind.name;
}

TEST_F(FrameDispatchTest, AKindWithoutItsOwnReflectionGetsEveryHookItOverrides) {
    // Reports its base's kind, which has no per-frame hooks.
    struct Loud : NoFrameHooks {
        void OnFixedStep() override { Calls().push_back(Label + ".fixed"); }
        void OnUpdate() override { Calls().push_back(Label + ".update"); }
        void OnAfterUpdate() override { Calls().push_back(Label + ".after"); }
    };
    SceneObject& o = world.CreateObject("o");
    o.AddComponent<NoFrameHooks>()->Label = "quiet";
    o.AddComponent<Loud>()->Label = "loud";
    world.Step(0.02f);
    // Loud's three per-frame calls appear although the kind it reports carries no hook flags;
    // going by that kind alone would leave them out.
    EXPECT_EQ(Calls(), (Strings{"quiet.start", "loud.start", "loud.fixed", "loud.update", "loud.after"}));
}

TEST_F(FrameDispatchTest, AComponentWaitingToStartStartsOnceWhenItCanInExecutionOrder) {
    Probe* waiting = Add<Probe>(world.CreateObject("a"), "waiting");
    // Disabled before the first Step, so it is already waiting when frames begin. The other
    // component waits for a different reason: its object is inactive.
    waiting->SetEnabled(false);
    SceneObject& inactive = world.CreateObject("b");
    Add<Probe>(inactive, "inactive");
    inactive.SetActive(false);
    for (int i = 0; i < 3; ++i) world.Step(0.02f);
    EXPECT_TRUE(Only(".start").empty());

    // Comes up later but runs earlier by its kind.
    Add<Early>(world.CreateObject("c"), "early");
    waiting->SetEnabled(true);
    inactive.SetActive(true);
    for (int i = 0; i < 3; ++i) world.Step(0.02f);
    // "early" was added last but starts first by its order; the other two follow in the order they
    // were added.
    EXPECT_EQ(Only(".start"), (Strings{"early.start", "waiting.start", "inactive.start"}));
    // Three components times three frames, so each one updates in every frame after it comes up,
    // including the frame of its start.
    EXPECT_EQ(Only(".update").size(), 9u);
}

TEST_F(FrameDispatchTest, AComponentAddedByAStartHookStartsAfterTheFixedStepsOfThatFrame) {
    struct Spawner : Probe {
        void OnStart() override {
            Probe::OnStart();
            Owner().AddComponent<Probe>()->Label = "late";
        }
    };
    Add<Spawner>(world.CreateObject("o"), "s");
    // Drops the spawner's own creation records, so the list below begins with the frame.
    Calls().clear();
    world.Step(0.02f);
    // The late component is created during s.start but starts only after s.fixed. It therefore has
    // no "late.fixed" in this frame, while its update and after hooks do run.
    EXPECT_EQ(Calls(), (Strings{"s.start", "probe.create", "probe.enable", "s.fixed", "late.start", "s.update",
                                "late.update", "s.after", "late.after"}));
}

TEST_F(FrameDispatchTest, AWaitingComponentDestroyedBeforeItsStartNeverStarts) {
    // Destroys the waiting one outright from its own start, later in the same pass.
    struct Destroyer : OrderedProbe<-5> {
        void OnStart() override {
            Probe::OnStart();
            World::Current().DestroyImmediate(*victim);
        }
        // A plain pointer is enough: it is used once, in the start hook, before the object it
        // points to is destroyed.
        SceneObject* victim = nullptr;
    };
    SceneObject& gone = world.CreateObject("gone");
    Add<Early>(gone, "waiting")->SetEnabled(false);  // passed over first, then destroyed
    Probe* second = Add<Probe>(world.CreateObject("second"), "second");
    Add<Destroyer>(world.CreateObject("d"), "d")->victim = &gone;
    world.Step(0.02f);
    // This one has already started, so the two frames that follow also show that destroying it
    // leads to no second start.
    world.Destroy(*second);
    world.Step(0.02f);
    world.Step(0.02f);
    // "waiting" is missing here but present among the destroy records: it was destroyed without
    // ever having started.
    EXPECT_EQ(Only(".start"), (Strings{"d.start", "second.start"}));
    EXPECT_EQ(Only(".destroy"), (Strings{"waiting.destroy", "second.destroy"}));
}
