#pragma once
#include <cstdint>

#include "framework/Behaviour/Executable/Executable.h"
#include "framework/Behaviour/Executable/RepeatType.h"
#include "framework/Helpers/Easing.h"

namespace KorVane::Behaviour {

// A timed action: blends from a start value to an end value over ExecutionTime seconds of game
// time, Repeat cycles in linear mode (negative: endless), or back and forth without end in
// pingpong mode. Subclasses take their start and end in Activate before calling this one.
class ExecutableWithTimer : public Executable {
    BRAKMOR_REFLECTED(ExecutableWithTimer, Executable)

public:
    float ExecutionTime = 1;
    std::int32_t Repeat = 1;
    RepeatType Behaviour = RepeatType::linear;

    void Activate() override;
    void OnUpdate() override;
    bool IsRunning() const { return active; }

protected:
    // Applies the eased value at `percent` (0 start, 1 end).
    virtual void CalculateUpdate(float percent) = 0;

    float timer = 0;
    bool active = false;

private:
    // Cycles left in this run; Repeat itself stays as tuned, so every activation runs them all.
    std::int32_t cyclesLeft_ = 0;
};

}  // namespace KorVane::Behaviour
