/*
 * Turns changes of bound controls into the phase, value and callbacks of one action. The
 * constructor parses the binding paths once; after Enable, ControlChanged finds the matching
 * control, reads the current InputState and moves the phase, calling Fire at the transitions.
 * PointerPressed only restarts the clock behind Duration for pass-through actions, and
 * CheckInitialState feeds a control that is already held through ControlChanged. Handlers run
 * inside these calls and may disable the action, so phase and value are stored before Fire and the
 * phase is tested again afterwards where more steps follow.
 */
#include "engine/input/InputAction.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"

namespace Engine {

Vector2 InputActionContext::ReadVector2() const { return action.ReadVector2(); }
float InputActionContext::ReadFloat() const { return action.ReadFloat(); }
bool InputActionContext::ReadButton() const { return action.IsPressed(); }
double InputActionContext::Duration() const { return action.Duration(); }

// A path that cannot be read is logged and dropped; the action keeps working with its other
// bindings.
InputAction::InputAction(InputActionDefinition definition) : definition_(std::move(definition)) {
    for (const std::string& path : definition_.bindings) {
        const InputControl c = InputControl::Parse(path);
        if (c.kind == InputControl::Kind::None)
            Log::Error("input action '" + definition_.name + "': cannot read the binding '" + path + "'");
        else
            controls_.push_back(c);
    }
}

void InputAction::Enable() {
    // Enabling twice must not reset a press that is in progress.
    if (Enabled()) return;
    phase_ = InputActionPhase::Waiting;
    value_ = {};
    started_ = false;
    initialCheckPending_ = definition_.initialStateCheck;
}

void InputAction::Disable() {
    phase_ = InputActionPhase::Disabled;
    initialCheckPending_ = false;
}

double InputAction::Duration() const {
    if (phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed)
        return Time::UnscaledNow() - startTime_;
    // A pass-through action never sets endTime_, so once it is disabled the difference can be
    // negative, such as 0 - 12.5; the clamp turns that into 0.
    return std::max(0.0, endTime_ - startTime_);
}

bool InputAction::BindsTo(InputControl::Kind kind, int key) const {
    for (const InputControl& c : controls_)
        if (c.kind == kind && (kind != InputControl::Kind::Key || c.key == key)) return true;
    return false;
}

bool InputAction::BindsToPointerPosition(InputControl::Kind position) const { return BindsTo(position); }

// Takes the strongest of all bound controls, so with two buttons held, releasing one gives max(0,
// 1) = 1 and the action stays pressed.
float InputAction::Actuation(const InputState& state) const {
    float a = 0;
    for (const InputControl& c : controls_)
        a = std::max(a, c.IsVector() ? state.Vector(c).Magnitude() : state.Button(c));
    return a;
}

void InputAction::Fire(Event<const InputActionContext&>& event, InputActionPhase phase, double now) {
    const InputActionContext context{*this, phase, now};
    event.Invoke(context);
}

void InputAction::ControlChanged(const InputState& state, InputControl::Kind kind, int key, double now) {
    if (!Enabled()) return;
    const InputControl* control = nullptr;
    for (const InputControl& c : controls_)
        if (c.kind == kind && (kind != InputControl::Kind::Key || c.key == key)) control = &c;
    if (!control) return;
    const bool active = phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;

    if (definition_.type == InputActionType::PassThrough) {
        value_ = state.Vector(*control);
        if (!started_) {
            started_ = true;
            startTime_ = now;
        }
        phase_ = InputActionPhase::Performed;
        Fire(Performed, phase_, now);
        return;
    }

    const Vector2 v = definition_.type == InputActionType::Value && control->IsVector() ? state.Vector(*control)
                                                                                        : Vector2{Actuation(state), 0};
    // A button needs more than half travel, while a value action reacts to anything other than
    // zero.
    const bool actuated = definition_.type == InputActionType::Button ? v.x > 0.5f : v.SqrMagnitude() > 0;
    if (actuated && !active) {
        value_ = v;
        startTime_ = now;
        phase_ = InputActionPhase::Started;
        Fire(Started, phase_, now);
        // A Started handler may have disabled the action; going on would set Performed and so
        // enable it again.
        if (!Enabled()) return;
        phase_ = InputActionPhase::Performed;
        Fire(Performed, phase_, now);
    } else if (actuated && definition_.type == InputActionType::Value) {
        value_ = v;
        Fire(Performed, phase_, now);
    } else if (!actuated && active) {
        value_ = v;
        endTime_ = now;
        phase_ = InputActionPhase::Cancelled;
        Fire(Cancelled, phase_, now);
        // Only an untouched Cancelled phase settles to Waiting, so a handler that called Disable
        // keeps its result.
        if (phase_ == InputActionPhase::Cancelled) phase_ = InputActionPhase::Waiting;
    } else {
        // Covers a held button whose controls changed again and an idle action still at rest: the
        // value is refreshed without a callback.
        value_ = v;
    }
}

void InputAction::PointerPressed(InputControl::Kind position, double now) {
    if (definition_.type == InputActionType::PassThrough && Enabled() && BindsTo(position)) {
        // Marks the action as started so that the next ControlChanged keeps this press time
        // instead of overwriting it.
        started_ = true;
        startTime_ = now;
    }
}

void InputAction::CheckInitialState(const InputState& state, double now) {
    initialCheckPending_ = false;
    if (!Enabled()) return;
    for (const InputControl& c : controls_) {
        const bool hasValue = c.IsVector() ? state.HasValue(c) : state.Button(c) > 0.5f;
        if (hasValue) {
            ControlChanged(state, c.kind, c.key, now);
            // One held control is enough to start the action, so the remaining ones are not
            // replayed.
            return;
        }
    }
}

}  // namespace Engine
