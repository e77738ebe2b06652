#pragma once
#include "framework/Behaviour/Executable/ExecutableWithTimer.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace KorVane::Behaviour {

// Moves its object by Translation (local space of its parent) over the execution time.
class TranslateBy : public ExecutableWithTimer {
    BRAKMOR_REFLECTED(TranslateBy, ExecutableWithTimer)

public:
    Engine::Vector3 Translation;
    Helpers::Easing::EaseType EaseType = Helpers::Easing::EaseType::linear;

    void Activate() override;

protected:
    void CalculateUpdate(float percent) override;

private:
    Engine::Vector3 start_;
    Engine::Vector3 end_;
};

}  // namespace KorVane::Behaviour
