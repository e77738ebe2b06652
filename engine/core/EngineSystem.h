#pragma once

namespace Engine {

// An engine facility that takes part in the frame (input, physics, tweens, audio,
// rendering, HTTP polling). Systems run in ascending Order() within each phase.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int Order() const { return 0; }
    // Before any component callback of the frame (input events are dispatched here).
    virtual void BeginFrame() {}
    // After the components' fixed-step callbacks (the physics step and its contacts).
    virtual void FixedStep() {}
    // After the components' per-frame callbacks.
    virtual void Update() {}
    // After the after-update callbacks.
    virtual void AfterUpdate() {}
    virtual void Render() {}
    // After deferred destruction.
    virtual void EndFrame() {}
};

}  // namespace Engine
