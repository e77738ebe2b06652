#pragma once
#include "framework/Behaviour/Executable/Executable.h"
#include "engine/math/Vector3.h"

namespace KorVane::Behaviour {

// Once activated, turns its object by AngularVelocity (degrees per second) every frame.
class Rotate : public Executable {
    BRAKMOR_REFLECTED(Rotate, Executable)

public:
    Engine::Vector3 AngularVelocity;

    void Activate() override { active_ = true; }
    void OnUpdate() override;

private:
    bool active_ = false;
};

}  // namespace KorVane::Behaviour
