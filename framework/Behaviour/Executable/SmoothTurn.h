#pragma once
#include "engine/math/Quaternion.h"
#include "framework/Behaviour/Executable/Executable.h"

namespace KorVane::Behaviour {

// Once activated, turns its object towards a wanted rotation with a damped, smoothed step
// speed that slows as the angle closes; within half a degree it rests.
class SmoothTurn : public Executable {
    BRAKMOR_REFLECTED(SmoothTurn, Executable)

public:
    float MaxAngularSpeed = 60;
    float Smoothness = 0.3f;
    float Damping = 0.95f;

    void Activate() override { active_ = true; }
    void OnUpdate() override;

protected:
    virtual Engine::Quaternion WantedRotation() const = 0;

private:
    bool active_ = false;
    float stepSpeed_ = 0;
    float stepVelocity_ = 0;
};

}  // namespace KorVane::Behaviour
