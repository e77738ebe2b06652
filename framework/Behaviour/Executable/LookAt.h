#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/Behaviour/Executable/Executable.h"

namespace KorVane::Behaviour {

enum class LookAtPhase : std::uint8_t { lookAtTarget = 0, rest = 1, lookBack = 2 };

// Turns towards Target at MaxAngularSpeed, reports when it is in view, tracks it for
// ViewTargetTime seconds (for ever when negative), then turns back to where it looked first.
class LookAt : public Executable {
    BRAKMOR_REFLECTED(LookAt, Executable)

public:
    Engine::Ref<Engine::SceneObject> Target;
    float MaxAngularSpeed = 60;
    Engine::Vector3 Up = Engine::Vector3::Up();
    float ViewTargetTime = 2;
    Engine::Event<> TargetInViewAction;
    Engine::Event<> OnTargetInView;

    void Activate() override;
    void OnUpdate() override;
    bool IsRunning() const { return active_; }

private:
    static constexpr float IN_VIEW_ANGLE = 0.5f;

    Engine::Quaternion startRotation_;
    Engine::Quaternion targetRotation_;
    LookAtPhase phase_ = LookAtPhase::lookAtTarget;
    float timer_ = 0;
    bool active_ = false;
    bool inView_ = false;
};

}  // namespace KorVane::Behaviour
