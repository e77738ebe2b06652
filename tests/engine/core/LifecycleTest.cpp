/*
 * Drives the component lifecycle through a World and checks the exact sequence of hooks it fires.
 * Probe components append "label.hook" entries to the shared Calls() list; a test builds objects,
 * clears the list where earlier entries would get in the way, then steps the world and compares
 * what was recorded. The comparisons are on whole sequences, so an extra hook fails a test just as
 * a missing one does. Failures inside the engine are checked through captured log lines instead.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace Engine;
using namespace CoreTest;
using Strings = std::vector<std::string>;

namespace {
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        // Calls() is one static list shared by the tests, so it is emptied here, after Reset, to
        // drop whatever earlier tests or the reset itself recorded.
        Calls().clear();
    }
    void TearDown() override { World::Reset(); }

    template <class T>
    T* Add(SceneObject& o, const std::string& label) {
        // Hooks can run inside AddComponent, before the label is assigned. On an active object
        // outside BeginConstruction, create and enable are therefore recorded as "probe.create"
        // and "probe.enable", and only later hooks carry the given label.
        T* c = o.AddComponent<T>();
        c->Label = label;
        return c;
    }
    // Bound when the fixture is constructed, before SetUp runs, so the tests depend on
    // World::Reset keeping the same World object alive.
    World& world = World::Current();
};
}  // namespace

TEST_F(LifecycleTest, KindsRunInTheirOrderAndInOrderOfComingUpWithinAKind) {
    // Hooks are held back until EndConstruction, which gives the components time to get their
    // labels and lets creation be ordered across both objects. The components are added out of
    // order on purpose; the expected result follows ExecutionOrder: -20, -10, -10, -3, -2, then
    // the plain probes, then 1.
    world.BeginConstruction();
    SceneObject& a = world.CreateObject("a");
    SceneObject& b = world.CreateObject("b");
    Add<Probe>(a, "plain1");
    Add<Last>(a, "last");
    Add<Director>(b, "director");
    Add<Probe>(b, "plain2");
    Add<Root>(a, "root");
    Add<ManagerChild>(b, "managerChild");
    Add<Early>(b, "early");
    Add<Manager>(a, "manager");
    world.EndConstruction({&a, &b});

    // Within a kind, hierarchy order: "manager" sits on a, "managerChild" on b.
    const Strings order = {"early", "manager", "managerChild", "root", "director", "plain1", "plain2", "last"};
    // Cuts each entry at its first dot, "early.create" becoming "early", so that one expected list
    // serves all five hooks.
    auto labels = [](const Strings& calls) {
        Strings out;
        for (const auto& c : calls) out.push_back(c.substr(0, c.find('.')));
        return out;
    };
    EXPECT_EQ(labels(Only(".create")), order);
    EXPECT_EQ(labels(Only(".enable")), order);
    world.Step(0.016f);
    EXPECT_EQ(labels(Only(".start")), order);
    EXPECT_EQ(labels(Only(".update")), order);
    EXPECT_EQ(labels(Only(".after")), order);
}

TEST_F(LifecycleTest, AFrameRunsItsPhasesInTheDocumentedOrder) {
    Time::SetFixedDeltaTime(0.02f);
    Add<Probe>(world.CreateObject("o"), "p");
    EXPECT_EQ(Calls(), (Strings{"probe.create", "probe.enable"})) << "hooks run inside AddComponent";
    Calls().clear();
    world.Step(0.02f);
    EXPECT_EQ(Calls(), (Strings{"p.start", "p.fixed", "p.update", "p.after"}));
    Calls().clear();
    world.Step(0.05f);  // two fixed steps owed, half a step carried over
    // There is no second "p.start": it ran in the first frame and does not repeat.
    EXPECT_EQ(Calls(), (Strings{"p.fixed", "p.fixed", "p.update", "p.after"}));
}

TEST_F(LifecycleTest, DisabledComponentsAndInactiveObjectsGetNoFrameCallbacks) {
    SceneObject& o = world.CreateObject("o");
    Probe* p = Add<Probe>(o, "p");
    world.Step(0.016f);
    Calls().clear();

    p->SetEnabled(false);
    world.Step(0.016f);
    p->SetEnabled(true);
    // The step taken while disabled leaves no trace between the two entries, and enabling again
    // does not bring back the create hook.
    EXPECT_EQ(Calls(), (Strings{"p.disable", "p.enable"}));

    Calls().clear();
    o.SetActive(false);
    world.Step(0.016f);
    EXPECT_EQ(Calls(), (Strings{"p.disable"}));
}

TEST_F(LifecycleTest, ComponentsOnAnInactiveObjectAreCreatedWhenItFirstBecomesActive) {
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent.Node());
    // The parent goes inactive before the component is added, so the child is inactive only
    // through its ancestor. Its create hook waits for the parent, by which time the label is set,
    // hence "c.create" and not "probe.create".
    parent.SetActive(false);
    Add<Probe>(child, "c");
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(Calls(), (Strings{"c.create", "c.enable"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsInTheNextFrame) {
    struct Spawner : Probe {
        void OnUpdate() override {
            Probe::OnUpdate();
            // The flag limits this to one new component; without it each update would add another
            // and the expected lists would keep growing.
            if (!spawned) {
                spawned = true;
                Owner().AddComponent<Probe>()->Label = "late";
            }
        }
        bool spawned = false;
    };
    Add<Spawner>(world.CreateObject("o"), "s");
    world.Step(0.016f);
    EXPECT_EQ(Only(".start"), (Strings{"s.start"}));
    world.Step(0.016f);
    EXPECT_EQ(Only(".start"), (Strings{"s.start", "late.start"}));
    // Two frames give "s" two updates, but "late" only one, because it was added in the middle of
    // the first frame and sat out the rest of it.
    EXPECT_EQ(Only(".update"), (Strings{"s.update", "s.update", "late.update"}));
}

TEST_F(LifecycleTest, PauseFocusAndQuitReachEveryLiveComponent) {
    Add<Probe>(world.CreateObject("a"), "a");
    Probe* b = Add<Probe>(world.CreateObject("b"), "b");
    // b is disabled to show that pause, focus and quit notices do not depend on the enabled state,
    // unlike the frame callbacks.
    b->SetEnabled(false);
    Calls().clear();
    world.SetPaused(true);
    world.SetPaused(false);
    EXPECT_EQ(Calls(), (Strings{"a.pause", "b.pause", "a.resume", "b.resume"}));
    Calls().clear();
    world.SetFocused(false);
    world.SetFocused(true);
    EXPECT_EQ(Calls(), (Strings{"a.blur", "b.blur", "a.focus", "b.focus"}));
    Calls().clear();
    world.Quit();
    // Quit both notifies the components and destroys them, leaving no scene behind.
    EXPECT_EQ(Only(".quit"), (Strings{"a.quit", "b.quit"}));
    EXPECT_EQ(Only(".destroy"), (Strings{"a.destroy", "b.destroy"}));
    EXPECT_EQ(world.SceneCount(), 0);
}

TEST_F(LifecycleTest, KindThatAllowsOneInstanceRefusesASecond) {
    struct Single : Probe {
        bool AllowsMultiple() const override { return false; }
    };
    LogCapture log;
    SceneObject& o = world.CreateObject("o");
    EXPECT_NE(o.AddComponent<Single>(), nullptr);
    EXPECT_EQ(o.AddComponent<Single>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // A plain Probe is still accepted beside the Single, although Single derives from Probe; the
    // refusal applies to a second Single.
    EXPECT_NE(o.AddComponent<Probe>(), nullptr);
}

TEST_F(LifecycleTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    struct Throws : Probe {
        // Throws without calling the base hook, so "t.update" is never recorded and the one update
        // expected below is that of "p", which was added later and must still run.
        void OnUpdate() override { throw std::runtime_error("boom"); }
    };
    LogCapture log;
    Add<Throws>(world.CreateObject("t"), "t");
    Add<Probe>(world.CreateObject("p"), "p");
    world.Step(0.016f);
    EXPECT_TRUE(log.Contains("boom", LogLevel::Error));
    EXPECT_EQ(Only(".update"), (Strings{"p.update"}));
}

TEST_F(LifecycleTest, FindActiveSeesAComponentWhoseCreationHookIsRunning) {
    struct Finder : Probe {
        // Looks itself up while its own create hook is still running, so it must already count as
        // active at that point.
        void OnCreate() override { found = World::Current().FindActive<Finder>(); }
        Finder* found = nullptr;
    };
    Finder* f = world.CreateObject("o").AddComponent<Finder>();
    EXPECT_EQ(f->found, f);
    SceneObject& inactive = world.CreateObject("hidden");
    inactive.SetActive(false);
    inactive.AddComponent<Probe>();
    std::vector<Probe*> all;
    world.FindAllActive(all);
    // The one match is the Finder, found because it derives from Probe; the probe on the hidden
    // object is left out.
    EXPECT_EQ(all.size(), 1u);
}
