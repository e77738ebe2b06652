#pragma once
#include <chrono>
#include <climits>

#include "engine/core/EngineSystem.h"
#include "engine/core/World.h"

// Splits the time of World::Step into the physics step, the navigation crowd update, the
// other engine systems and the rest (component callbacks, routines, delayed calls, scene
// operations and destruction), by marks placed among the systems of each phase.
namespace FramePhases {

using Clock = std::chrono::steady_clock;

struct Totals {
    double physics = 0;     // fixed steps: joints and the physics step with its contacts
    double navigation = 0;  // the crowd update
    double systems = 0;     // every system, physics and navigation included
};

inline Totals& Current() {
    static Totals totals;
    return totals;
}

inline double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The clock of each phase's first mark; the later marks of the phase read it.
inline Clock::time_point& PhaseStart() {
    static Clock::time_point start;
    return start;
}

// Runs first in every phase.
class FirstMark : public Engine::EngineSystem {
public:
    int Order() const override { return INT_MIN; }
    void BeginFrame() override { PhaseStart() = Clock::now(); }
    void FixedStep() override { PhaseStart() = Clock::now(); }
    void Update() override { PhaseStart() = Clock::now(); }
    void AfterUpdate() override { PhaseStart() = Clock::now(); }
    void Render() override { PhaseStart() = Clock::now(); }
    void EndFrame() override { PhaseStart() = Clock::now(); }
};

// Right after the physics step (order -100) in the fixed steps.
class AfterPhysicsMark : public Engine::EngineSystem {
public:
    int Order() const override { return -99; }
    void FixedStep() override { Current().physics += Since(PhaseStart()); }
};

// Right after the navigation update (order -50) among the per-frame systems.
class AfterNavigationMark : public Engine::EngineSystem {
public:
    int Order() const override { return -49; }
    void Update() override { Current().navigation += Since(PhaseStart()); }
};

// Runs last in every phase.
class LastMark : public Engine::EngineSystem {
public:
    int Order() const override { return INT_MAX; }
    void BeginFrame() override { Current().systems += Since(PhaseStart()); }
    void FixedStep() override { Current().systems += Since(PhaseStart()); }
    void Update() override { Current().systems += Since(PhaseStart()); }
    void AfterUpdate() override { Current().systems += Since(PhaseStart()); }
    void Render() override { Current().systems += Since(PhaseStart()); }
    void EndFrame() override { Current().systems += Since(PhaseStart()); }
};

// Adds the marks to the current world (again after a World::Reset) and clears the totals.
inline void Install() {
    Engine::World& world = Engine::World::Current();
    world.System<FirstMark>();
    world.System<AfterPhysicsMark>();
    world.System<AfterNavigationMark>();
    world.System<LastMark>();
    Current() = {};
}

}  // namespace FramePhases
