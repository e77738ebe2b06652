#pragma once
#include "framework/Behaviour/Executable/Executable.h"
#include "engine/math/Vector3.h"

namespace KorVane::Behaviour {

// Once activated, grows its object's local scale by ScaleFactor per second.
class Scale : public Executable {
    BRAKMOR_REFLECTED(Scale, Executable)

public:
    Engine::Vector3 ScaleFactor;

    void Activate() override { active_ = true; }
    void OnUpdate() override;

private:
    bool active_ = false;
};

}  // namespace KorVane::Behaviour
