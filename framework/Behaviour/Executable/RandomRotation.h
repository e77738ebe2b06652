#pragma once
#include "engine/math/Vector3.h"
#include "framework/Behaviour/Executable/Executable.h"

namespace KorVane::Behaviour {

// Turns its object by Euler angles drawn per axis between the two bounds.
class RandomRotation : public Executable {
    BRAKMOR_REFLECTED(RandomRotation, Executable)

public:
    Engine::Vector3 MinRandomRotationAmount;
    Engine::Vector3 MaxRandomRotationAmount;

    void Activate() override;
};

}  // namespace KorVane::Behaviour
