/*
 * Declares a timed scaling whose start is captured on activation and whose goal is read from
 * another object as it runs.
 */
#pragma once
#include "framework/Behaviour/Executable/ExecutableWithTimer.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace KorVane::Behaviour {

// Scales its object to Destination's world scale over the execution time.
class ScaleTo : public ExecutableWithTimer {
    BRAKMOR_REFLECTED(ScaleTo, ExecutableWithTimer)

public:
    // Without one the timer is still started, but the object keeps its scale.
    Engine::Ref<Engine::SceneObject> Destination;
    Helpers::Easing::EaseType EaseType = Helpers::Easing::EaseType::linear;

    void Activate() override;

protected:
    void CalculateUpdate(float percent) override;

private:
    // World scale at activation.
    Engine::Vector3 start_;
    Engine::Vector3 end_;
};

}  // namespace KorVane::Behaviour
