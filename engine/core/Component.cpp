/*
 * Connects a component to its owner object and to the current World, which carries out enabling,
 * disabling and timed calls. The component itself keeps the enabled flag and a shared scope for
 * its running routines. Name lookups go through the type information of the actual kind.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace Engine {

const TypeInfo& Component::StaticType() {
    static const TypeInfo& info = Detail::MakeTypeInfo<Component>("Component", nullptr);
    return info;
}

Component::~Component() = default;

// This and Name dereference the owner unchecked, so neither may be called before the component has
// one.
SceneNode& Component::Node() const { return owner_->Node(); }
const std::string& Component::Name() const { return owner_->Name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // The flag above is stored even when this returns early, so a component on an inactive object
    // remembers the choice although the World is not told now.
    if (!created_ || IsDestroyed() || !owner_->ActiveInHierarchy()) return;
    if (enabled)
        World::Current().EnableComponent(*this);
    else
        World::Current().DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && !destroyQueued_ && owner_ && owner_->ActiveInHierarchy();
}

void Component::Schedule(std::string_view method, float delay) {
    // The -1 fills the interval slot, marking a call that does not repeat.
    World::Current().ScheduleCall(*this, method, delay, -1);
}

void Component::ScheduleRepeating(std::string_view method, float delay, float interval) {
    World::Current().ScheduleCall(*this, method, delay, interval);
}

void Component::CancelScheduled(std::string_view method) { World::Current().CancelCalls(*this, method); }
void Component::CancelAllScheduled() { World::Current().CancelCalls(*this, {}); }
bool Component::IsScheduled(std::string_view method) const { return World::Current().HasCall(*this, method); }
bool Component::IsScheduled() const { return World::Current().HasCall(*this, {}); }

bool Component::CallByName(std::string_view method) {
    const auto* call = GetType().FindMethod(method);
    if (!call) {
        Log::Error("no method '" + std::string(method) + "' can be called by name on " + GetType().name);
        return false;
    }
    (*call)(this);
    return true;
}

void Component::StartRoutine(Task<> routine) {
    // A refused routine is dropped, not kept for a later enable.
    if (!IsActiveAndEnabled()) {
        Log::Warning("a routine cannot start on the inactive " + GetType().name + " of '" + Name() + "'");
        return;
    }
    // Routines share one scope until it is stopped; a later start then needs a fresh one, or it
    // would begin under a scope already marked stopped.
    if (!routines_ || routines_->stopped) {
        routines_ = std::make_shared<RoutineScope>();
        routines_->owner = Life();
    }
    Launch(std::move(routine), routines_);
}

void Component::StopAllRoutines() {
    // The mark comes before the release because other holders of the shared scope see only the
    // flag.
    if (routines_) {
        routines_->stopped = true;
        routines_.reset();
    }
}

void Component::RoutineOwnerGone() { StopAllRoutines(); }

}  // namespace Engine
