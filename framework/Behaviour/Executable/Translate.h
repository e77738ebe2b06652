#pragma once
#include "framework/Behaviour/Executable/Executable.h"
#include "engine/math/Vector3.h"

namespace KorVane::Behaviour {

// Once activated, moves its object by Velocity (local units per second).
class Translate : public Executable {
    BRAKMOR_REFLECTED(Translate, Executable)

public:
    Engine::Vector3 Velocity;

    void Activate() override { active_ = true; }
    void OnUpdate() override;

private:
    bool active_ = false;
};

}  // namespace KorVane::Behaviour
