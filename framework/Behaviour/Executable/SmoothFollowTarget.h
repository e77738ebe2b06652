#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "framework/Behaviour/Executable/Executable.h"

namespace KorVane::Behaviour {

// Once activated, follows Target (or TargetPosition without one) on a critically damped spring.
class SmoothFollowTarget : public Executable {
    BRAKMOR_REFLECTED(SmoothFollowTarget, Executable)

public:
    Engine::Ref<Engine::SceneObject> Target;
    Engine::Vector3 TargetPosition;
    float Smoothness = 0.3f;

    void Activate() override { active_ = true; }
    void OnUpdate() override;

private:
    bool active_ = false;
    Engine::Vector3 velocity_;
};

}  // namespace KorVane::Behaviour
