#pragma once
#include "engine/math/Vector2.h"
#include "framework/Behaviour/Executable/Executable.h"

namespace KorVane::Behaviour {

// The shared clock of the flickers: once activated, flips an on/off state after intervals
// drawn between the delay's x and y seconds of game time, and lets the kind apply it.
class Flicker : public Executable {
    BRAKMOR_REFLECTED(Flicker, Executable)

public:
    void Activate() override;
    void OnUpdate() override;

protected:
    virtual Engine::Vector2 Delay() const = 0;
    // Stores what the kind restores; called at every activation.
    virtual void Capture() {}
    // False while the kind has nothing to work on.
    virtual bool Ready() const { return true; }
    virtual void Apply(bool on) = 0;

    bool isOn = false;

private:
    void DrawInterval();

    bool active_ = false;
    float timer_ = 0;
    float interval_ = 0;
};

}  // namespace KorVane::Behaviour
