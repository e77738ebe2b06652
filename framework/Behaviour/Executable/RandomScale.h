#pragma once
#include "engine/math/Vector3.h"
#include "framework/Behaviour/Executable/Executable.h"

namespace KorVane::Behaviour {

// Grows its object's local scale by a vector drawn per axis between the two bounds.
class RandomScale : public Executable {
    BRAKMOR_REFLECTED(RandomScale, Executable)

public:
    Engine::Vector3 MinRandomScaleAmount;
    Engine::Vector3 MaxRandomScaleAmount;

    void Activate() override;
};

}  // namespace KorVane::Behaviour
