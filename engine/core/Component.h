#pragma once
#include <string>
#include <string_view>

#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace Engine {

class SceneObject;
class SceneNode;

// A piece of behaviour or data on a scene object. The engine calls the lifecycle hooks in
// the order of kinds given by ExecutionOrder (lowest first; within a kind, in the order the
// components came up). See docs/frame.md for the phases of a frame.
class Component : public Object {
public:
    using ReflectedBase = void;
    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const { return StaticType(); }

    Component() = default;
    ~Component() override;

    SceneObject& Owner() const { return *owner_; }
    SceneNode& Node() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    // Lower runs earlier. Subclasses inherit their base's order.
    virtual int ExecutionOrder() const { return 0; }
    // False for kinds that refuse a second instance on one object.
    virtual bool AllowsMultiple() const { return true; }

    // Lifecycle hooks. Modules above the core add their own callbacks as interfaces that
    // components implement (contacts: IContactHandler; particles: IParticlesStoppedHandler).
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnAfterUpdate() {}
    virtual void OnFixedStep() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnPause(bool /*paused*/) {}
    // The window gained or lost the input focus (the application keeps running).
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

    // Delayed calls of methods registered by name in the kind's reflection, on scaled time.
    // An unknown name is a logged error.
    void Schedule(std::string_view method, float delay);
    void ScheduleRepeating(std::string_view method, float delay, float interval);
    void CancelScheduled(std::string_view method);
    void CancelAllScheduled();
    bool IsScheduled(std::string_view method) const;
    bool IsScheduled() const;
    // Calls a registered method now; false when the name is unknown.
    bool CallByName(std::string_view method);

    // Runs a routine that stops when this component is disabled or destroyed.
    void StartRoutine(Task<> routine);
    void StopAllRoutines();

    bool Created() const { return created_; }
    bool Started() const { return started_; }

private:
    friend class SceneObject;
    friend class World;

    void RoutineOwnerGone();

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroyQueued_ = false;
    unsigned long sequence_ = 0;  // order of coming up, for stable dispatch within a kind
    int order_ = 0;
    unsigned frameHooks_ = TypeInfo::AllFrameHooks;  // of the kind, when it declares its reflection
    std::shared_ptr<RoutineScope> routines_;
};

}  // namespace Engine
