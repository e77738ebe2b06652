#pragma once
#include "framework/Behaviour/Executable/ExecutableWithTimer.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace KorVane::Behaviour {

// Moves its object to the local position TargetLocalPosition over the execution time.
class TranslateToLocal : public ExecutableWithTimer {
    BRAKMOR_REFLECTED(TranslateToLocal, ExecutableWithTimer)

public:
    Engine::Vector3 TargetLocalPosition;
    Helpers::Easing::EaseType EaseType = Helpers::Easing::EaseType::linear;

    void Activate() override;

protected:
    void CalculateUpdate(float percent) override;

private:
    Engine::Vector3 start_;
    Engine::Vector3 end_;
};

}  // namespace KorVane::Behaviour
