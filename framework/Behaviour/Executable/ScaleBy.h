#pragma once
#include "framework/Behaviour/Executable/ExecutableWithTimer.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace KorVane::Behaviour {

// Grows its object's local scale by DeltaScale over the execution time.
class ScaleBy : public ExecutableWithTimer {
    BRAKMOR_REFLECTED(ScaleBy, ExecutableWithTimer)

public:
    Engine::Vector3 DeltaScale;
    Helpers::Easing::EaseType EaseType = Helpers::Easing::EaseType::linear;

    void Activate() override;

protected:
    void CalculateUpdate(float percent) override;

private:
    Engine::Vector3 start_;
    Engine::Vector3 end_;
};

}  // namespace KorVane::Behaviour
