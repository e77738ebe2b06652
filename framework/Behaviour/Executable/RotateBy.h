#pragma once
#include "framework/Behaviour/Executable/ExecutableWithTimer.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace KorVane::Behaviour {

// Turns its object by Rotation (Euler degrees about its own axes) over the execution time.
class RotateBy : public ExecutableWithTimer {
    BRAKMOR_REFLECTED(RotateBy, ExecutableWithTimer)

public:
    Engine::Vector3 Rotation;
    Helpers::Easing::EaseType EaseType = Helpers::Easing::EaseType::linear;

    void Activate() override;

protected:
    void CalculateUpdate(float percent) override;

private:
    Engine::Quaternion start_;
    Engine::Quaternion end_;
};

}  // namespace KorVane::Behaviour
