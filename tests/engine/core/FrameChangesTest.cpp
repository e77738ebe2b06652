/*
 * Changes the world from inside every phase and user hook of a frame, then checks who was called
 * afterwards. Systems come first: Mutator adds and removes systems in one chosen phase while
 * Tracer systems record the phases they see. Components follow: Churner runs a change handed to it
 * by the test from one chosen hook, and Regrows adds components while it is being destroyed. The
 * choices sit in static members, which must be set before the frame is stepped, and the results
 * are read from the shared Calls() record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

// Whatever the frame walks may be added to or removed from inside any phase: the walk stays
// valid, what is added takes part from the next phase on, what is removed is not called again.

using namespace Engine;
using namespace CoreTest;
using Strings = std::vector<std::string>;

namespace {

// The order in which a frame runs its phases. Tracer and Mutator use the same words, and the first
// test cuts its expected lists out of this one by index.
const Strings PHASES = {"begin", "fixed", "update", "after", "render", "end"};

// Tag serves as both sort order and record prefix, so Tracer<10> writes "10.update" and runs
// before Tracer<20>.
template <int Tag>
class Tracer : public EngineSystem {
public:
    int Order() const override { return Tag; }
    void BeginFrame() override { Note("begin"); }
    void FixedStep() override { Note("fixed"); }
    void Update() override { Note("update"); }
    void AfterUpdate() override { Note("after"); }
    void Render() override { Note("render"); }
    void EndFrame() override { Note("end"); }

private:
    void Note(const char* phase) { Calls().push_back(std::to_string(Tag) + "." + phase); }
};
using Victim = Tracer<10>;
using Added = Tracer<20>;
// Each N is a type of its own and therefore a system of its own; it does nothing but take up room
// in the list.
template <int N>
class Filler : public EngineSystem {};

// In one phase: adds a system and enough others to move the list, removes one that would
// still run in this phase, and removes itself.
class Mutator : public EngineSystem {
public:
    // Static because the world creates the system itself, leaving the test no constructor to pass
    // the phase through.
    static inline std::string phase;
    void BeginFrame() override { Mutate("begin"); }
    void FixedStep() override { Mutate("fixed"); }
    void Update() override { Mutate("update"); }
    void AfterUpdate() override { Mutate("after"); }
    void Render() override { Mutate("render"); }
    void EndFrame() override { Mutate("end"); }

private:
    void Mutate(const char* now) {
        if (phase != now) return;
        World& w = World::Current();
        w.System<Added>();
        // The fold expands to one call for each of Filler<0> to Filler<23>, so 24 systems join in
        // the middle of the walk.
        [&]<int... N>(std::integer_sequence<int, N...>) {
            (w.System<Filler<N>>(), ...);
        }(std::make_integer_sequence<int, 24>{});
        // Victim's expected calls stop before the current phase, which holds only if Mutator is
        // ordered ahead of it.
        w.RemoveSystem<Victim>();
        // Comes last, so nothing in this function runs after the system has removed itself.
        w.RemoveSystem<Mutator>();
    }
};

// Returns what one tag recorded, without its prefix: for "10", the entry "10.update" becomes
// "update". The dot is part of the match, so "10" doesn't pick up an entry such as "100.update".
Strings Tagged(const std::string& tag) {
    Strings out;
    for (const auto& c : Calls())
        if (c.rfind(tag + ".", 0) == 0) out.push_back(c.substr(tag.size() + 1));
    return out;
}

class FrameChangesTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Calls().clear();
    }
    void TearDown() override { World::Reset(); }
    // One fixed step per frame.
    void Frame() { world.Step(Time::FixedDeltaTime() * 1.5f); }
    World& world = World::Current();
};

}  // namespace

TEST_F(FrameChangesTest, SystemsAddedAndRemovedInEachPhase) {
    for (size_t k = 0; k < PHASES.size(); ++k) {
        SCOPED_TRACE(PHASES[k]);
        World::Reset();
        Calls().clear();
        Mutator::phase = PHASES[k];
        world.System<Mutator>();
        world.System<Victim>();
        Frame();
        // With k = 2, the change happens in "update": Victim should have seen begin and fixed, and
        // Added should see after, render and end. The phase of the change is in neither list.
        const Strings before(PHASES.begin(), PHASES.begin() + static_cast<long>(k));
        const Strings after(PHASES.begin() + static_cast<long>(k) + 1, PHASES.end());
        EXPECT_EQ(Tagged("10"), before);
        EXPECT_EQ(Tagged("20"), after);
        EXPECT_EQ(world.FindSystem<Mutator>(), nullptr);
        Calls().clear();
        Frame();
        EXPECT_EQ(Tagged("10"), Strings{});
        Strings next = Tagged("20");
        // Collapses neighbours only: begin, fixed, fixed, update becomes begin, fixed, update. A
        // phase missing or out of order still fails.
        next.erase(std::unique(next.begin(), next.end()), next.end());  // fixed steps vary per frame
        EXPECT_EQ(next, PHASES);
    }
}

TEST_F(FrameChangesTest, RemovingOutsideAFrameIsImmediateAndUnknownIsIgnored) {
    world.System<Victim>();
    world.RemoveSystem<Victim>();
    // Added was never created here, so this is the unknown system that must be ignored.
    world.RemoveSystem<Added>();
    EXPECT_EQ(world.FindSystem<Victim>(), nullptr);
    Frame();
    EXPECT_TRUE(Calls().empty());
}

namespace {

// Runs `change` from one place the frame calls user code.
struct Churner : Probe {
    BRAKMOR_REFLECTED(Churner, Probe)
public:
    static inline std::string where;
    static inline std::function<void()> change;
    Event<> Poked;
    // Declared after Poked, so it is destroyed first and the subscription ends while its event
    // still exists.
    Subscription poke;

    void Maybe(const char* now) {
        // The change is taken out before it runs, so it happens once even if it leads back here,
        // and an empty change afterwards tells the test that the hook was reached.
        if (where == now && change) std::exchange(change, {})();
    }
    // Besides being a place itself, the start hook sets up three others: a call scheduled by name
    // with no delay, a routine that resumes a frame later, and an event subscription.
    void OnStart() override {
        Maybe("start");
        Schedule("Scheduled", 0);
        StartRoutine(Routine());
        poke = Poked.SubscribeScoped([this] { Maybe("event"); });
    }
    void OnFixedStep() override { Maybe("fixed"); }
    void OnUpdate() override {
        Maybe("update");
        // Invoked from the update hook, so the "event" place changes the world in the middle of an
        // event dispatch inside a component's update.
        Poked.Invoke();
    }
    void OnAfterUpdate() override { Maybe("after"); }
    void Scheduled() { Maybe("delayed"); }
    Task<> Routine() {
        co_await NextFrame();
        Maybe("routine");
    }
};

}  // namespace

// The name must match the string given to Schedule in OnStart.
BRAKMOR_REFLECT(Churner) { type.Method("Scheduled", &Churner::Scheduled); }

TEST_F(FrameChangesTest, ComponentsAndSystemsChangedFromEachHook) {
    for (const char* place : {"start", "fixed", "update", "after", "delayed", "routine", "event"}) {
        SCOPED_TRACE(place);
        World::Reset();
        Calls().clear();
        SceneObject& host = world.CreateObject("host");
        host.AddComponent<Churner>()->Label = "churner";
        SceneObject& doomed = world.CreateObject("doomed");
        doomed.AddComponent<Probe>()->Label = "doomed";
        SceneObject& gone = world.CreateObject("gone");
        gone.AddComponent<Probe>()->Label = "gone";
        Churner::where = place;
        // Makes each kind of change at once: a new object, a new component on the running object,
        // a destruction that waits, one that doesn't, and a new system.
        Churner::change = [&] {
            world.CreateObject("late").AddComponent<Probe>()->Label = "late";
            host.AddComponent<Probe>()->Label = "sibling";
            world.Destroy(doomed);
            world.DestroyImmediate(gone);
            world.System<Added>();
        };
        // One frame is not enough: the routine resumes only in a later one, and what is added late
        // still needs time to reach its update.
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_FALSE(Churner::change) << "the hook never ran";
        EXPECT_EQ(world.FindObject("doomed"), nullptr);
        EXPECT_EQ(world.FindObject("gone"), nullptr);
        EXPECT_NE(world.FindSystem<Added>(), nullptr);
        for (const char* label : {"late", "sibling"}) {
            const Strings calls = Tagged(label);
            // Asks for at least one update and no exact number, since that depends on where in the
            // frame the change was made.
            EXPECT_NE(std::find(calls.begin(), calls.end(), "update"), calls.end()) << label;
        }
        // Destroy being the last entry shows that no hook was called on the component afterwards.
        EXPECT_EQ(Tagged("doomed").back(), "destroy");
        EXPECT_EQ(Tagged("gone").back(), "destroy");
    }
}

namespace {
// Adds a component to its own object from its disable and destroy hooks.
struct Regrows : Probe {
    BRAKMOR_REFLECTED(Regrows, Probe)
public:
    void OnDisable() override {
        Probe::OnDisable();
        Owner().AddComponent<Probe>()->Label = "fromDisable";
    }
    void OnDestroy() override {
        Probe::OnDestroy();
        Owner().AddComponent<Probe>()->Label = "fromDestroy";
        // The new object is a child of the one being destroyed, so it has to go along with it.
        World::Current().CreateObject("orphan", &Node()).AddComponent<Probe>()->Label = "child";
    }
};
}  // namespace

BRAKMOR_REFLECT(Regrows) {}

TEST_F(FrameChangesTest, ComponentsAddedByDestructionHooksAreDestroyedToo) {
    // Covers both routes: outside a frame the destruction runs within Destroy, inside one at the
    // end of the frame.
    for (bool inFrame : {false, true}) {
        SCOPED_TRACE(inFrame ? "in a frame" : "outside a frame");
        World::Reset();
        Calls().clear();
        SceneObject& object = world.CreateObject("object");
        object.AddComponent<Regrows>()->Label = "regrows";
        if (inFrame) {
            struct Killer : Probe {
                Ref<SceneObject> target;
                void OnUpdate() override {
                    if (auto* t = target.Get()) World::Current().Destroy(*t);
                }
            };
            world.CreateObject("killer").AddComponent<Killer>()->target = &object;
            Frame();
        } else {
            world.Destroy(object);
        }
        // Create and enable are missing because AddComponent runs them before the label is
        // assigned, so they are recorded under the default label. The rest must be exactly one
        // disable, then one destroy.
        for (const char* label : {"fromDisable", "fromDestroy", "child"})
            EXPECT_EQ(Tagged(label), (Strings{"disable", "destroy"})) << label;
        EXPECT_EQ(world.FindObject("orphan"), nullptr);
        // In a frame the killer's own object is left over; otherwise nothing is.
        EXPECT_EQ(world.ActiveScene()->ObjectCount(), inFrame ? 1 : 0);
    }
}
