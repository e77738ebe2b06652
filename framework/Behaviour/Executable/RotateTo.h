/*
 * Declares a timed turn whose start is captured on activation and whose goal is read from another
 * object as it runs.
 */
#pragma once
#include "framework/Behaviour/Executable/ExecutableWithTimer.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace KorVane::Behaviour {

// Turns its object to Destination's world rotation over the execution time.
class RotateTo : public ExecutableWithTimer {
    BRAKMOR_REFLECTED(RotateTo, ExecutableWithTimer)

public:
    // Without one the timer is still started, but the object keeps its rotation.
    Engine::Ref<Engine::SceneObject> Destination;
    Helpers::Easing::EaseType EaseType = Helpers::Easing::EaseType::linear;

    void Activate() override;

protected:
    void CalculateUpdate(float percent) override;

private:
    // World rotation at activation.
    Engine::Quaternion start_;
    Engine::Quaternion end_;
};

}  // namespace KorVane::Behaviour
