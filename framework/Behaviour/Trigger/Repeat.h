#pragma once
#include "framework/Behaviour/Trigger/OnStart.h"

namespace KorVane::Behaviour {

// Activates as OnStart does, then again whenever RepeatTime seconds of game time have gathered.
class Repeat : public OnStart {
    BRAKMOR_REFLECTED(Repeat, OnStart)

public:
    float RepeatTime = 1;

    void OnUpdate() override;

private:
    float timer = 0;
};

}  // namespace KorVane::Behaviour
