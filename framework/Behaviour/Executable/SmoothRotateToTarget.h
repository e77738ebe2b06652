#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/Behaviour/Executable/SmoothTurn.h"

namespace KorVane::Behaviour {

// Turns smoothly to Target's world rotation (or to TargetRotation without one).
class SmoothRotateToTarget : public SmoothTurn {
    BRAKMOR_REFLECTED(SmoothRotateToTarget, SmoothTurn)

public:
    Engine::Ref<Engine::SceneObject> Target;
    Engine::Quaternion TargetRotation;

protected:
    Engine::Quaternion WantedRotation() const override { return Target ? Target->Node().Rotation() : TargetRotation; }
};

}  // namespace KorVane::Behaviour
