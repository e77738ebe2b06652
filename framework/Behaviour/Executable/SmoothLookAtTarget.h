#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "framework/Behaviour/Executable/SmoothTurn.h"

namespace KorVane::Behaviour {

// Turns smoothly to look at Target (or at TargetPosition without one).
class SmoothLookAtTarget : public SmoothTurn {
    BRAKMOR_REFLECTED(SmoothLookAtTarget, SmoothTurn)

public:
    Engine::Ref<Engine::SceneObject> Target;
    Engine::Vector3 TargetPosition;
    Engine::Vector3 Up = Engine::Vector3::Up();

protected:
    Engine::Quaternion WantedRotation() const override;
};

}  // namespace KorVane::Behaviour
