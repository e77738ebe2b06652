#pragma once
#include "framework/Behaviour/Executable/Executable.h"

namespace KorVane::Behaviour {

// The base of actions that run others in order.
class Sequencer : public Executable {
    BRAKMOR_REFLECTED(Sequencer, Executable)
};

}  // namespace KorVane::Behaviour
