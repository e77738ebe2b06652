/*
 * Provides components that record their own lifecycle hooks for the tests to compare. A Probe's
 * hooks pass through Note into the one list behind Calls(), and Only picks out the entries for one
 * hook. The derived classes change nothing but the execution order, where lower numbers run
 * earlier.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace CoreTest {

// Calls recorded by the probe components, as "<label>.<hook>".
inline std::vector<std::string>& Calls() {
    // A static in an inline function is one object for the whole program, so the test files that
    // include this header share the list and must clear it themselves.
    static std::vector<std::string> calls;
    return calls;
}

class Probe : public Engine::Component {
    BRAKMOR_REFLECTED(Probe, Engine::Component)
public:
    std::string Label = "probe";
    int Hits = 0;
    // Reads the label at the moment of the call, so entries made before a test sets it carry
    // "probe".
    void Note(const char* hook) { Calls().push_back(Label + "." + hook); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnAfterUpdate() override { Note("after"); }
    void OnFixedStep() override { Note("fixed"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnFocus(bool focused) override { Note(focused ? "focus" : "blur"); }
    void OnQuit() override { Note("quit"); }
    void Hit() {
        ++Hits;
        Note("hit");
    }
};

template <int Order>
class OrderedProbe : public Probe {
public:
    int ExecutionOrder() const override { return Order; }
};

class Early : public OrderedProbe<-20> {};
class Manager : public OrderedProbe<-10> {};
class Root : public OrderedProbe<-3> {};
class Director : public OrderedProbe<-2> {};
class Last : public OrderedProbe<1> {};
// Inherits its base's order.
class ManagerChild : public Manager {};

// Only the hooks named in `filter` are kept, to keep expectations short.
inline std::vector<std::string> Only(const std::string& hook) {
    // Matches the end of an entry: ".start" finds it for all labels, while "Level1.start" narrows
    // it to one. The size check comes first because the subtraction would wrap around for an entry
    // shorter than the filter.
    std::vector<std::string> out;
    for (const auto& c : Calls())
        if (c.size() >= hook.size() && c.compare(c.size() - hook.size(), hook.size(), hook) == 0) out.push_back(c);
    return out;
}

}  // namespace CoreTest
