#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputControl.h"
#include "engine/math/Vector2.h"

namespace Engine {

class InputAction;
class InputState;

enum class InputActionType {
    Button,       // started and performed on press, cancelled on release
    Value,        // started when actuated, performed on every change, cancelled back at rest
    PassThrough,  // performed on every change of any bound control
};

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Cancelled };

// What a callback is told: the action and phase, the time (unscaled seconds) and the action's
// value and duration at that moment.
struct InputActionContext {
    InputAction& action;
    InputActionPhase phase;
    double time;
    Vector2 ReadVector2() const;
    float ReadFloat() const;
    bool ReadButton() const;
    double Duration() const;
};

struct InputActionDefinition {
    std::string name;
    InputActionType type = InputActionType::Button;
    bool initialStateCheck = false;
    std::vector<std::string> bindings;
};

// One action of a live action set.
//
// Duration: for a button or value action, the time since it started (during and after its
// cancellation, the length of that actuation). For a pass-through action, the time since
// its bound pointer was last pressed, or since its first change when nothing was pressed.
// Disabling an action drops what it was doing without a cancellation.
class InputAction {
public:
    explicit InputAction(InputActionDefinition definition);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return definition_.name; }
    InputActionType Type() const { return definition_.type; }
    InputActionPhase Phase() const { return phase_; }
    bool Enabled() const { return phase_ != InputActionPhase::Disabled; }
    void Enable();
    void Disable();

    Vector2 ReadVector2() const { return value_; }
    float ReadFloat() const { return value_.x; }
    bool IsPressed() const { return value_.x > 0.5f; }
    double Duration() const;
    double StartTime() const { return startTime_; }

    Event<const InputActionContext&> Started;
    Event<const InputActionContext&> Performed;
    Event<const InputActionContext&> Cancelled;

    // For the input system.
    bool BindsTo(InputControl::Kind kind, int key = 0) const;
    bool BindsToPointerPosition(InputControl::Kind position) const;
    void ControlChanged(const InputState& state, InputControl::Kind kind, int key, double now);
    void PointerPressed(InputControl::Kind position, double now);
    void CheckInitialState(const InputState& state, double now);
    bool InitialCheckPending() const { return initialCheckPending_; }

private:
    void Fire(Event<const InputActionContext&>& event, InputActionPhase phase, double now);
    float Actuation(const InputState& state) const;

    InputActionDefinition definition_;
    std::vector<InputControl> controls_;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    Vector2 value_;
    double startTime_ = 0;
    double endTime_ = 0;
    bool started_ = false;  // pass-through: has changed since it was enabled
    bool initialCheckPending_ = false;
};

}  // namespace Engine
