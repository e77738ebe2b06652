#pragma once
#include "framework/Behaviour/Executable/ExecutableWithTimer.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace KorVane::Behaviour {

// Turns its object to the local rotation TargetRotation (Euler degrees) over the execution time.
class RotateToLocal : public ExecutableWithTimer {
    BRAKMOR_REFLECTED(RotateToLocal, ExecutableWithTimer)

public:
    Engine::Vector3 TargetRotation;
    Helpers::Easing::EaseType EaseType = Helpers::Easing::EaseType::linear;

    void Activate() override;

protected:
    void CalculateUpdate(float percent) override;

private:
    Engine::Quaternion start_;
    Engine::Quaternion end_;
};

}  // namespace KorVane::Behaviour
