/*
 * Turns a node in two phases that share one rotation step and one angle test. Activate stores the
 * starting rotation, OnUpdate follows Target until ViewTargetTime has run out, and the stored
 * rotation then becomes the goal. Activating again during a run changes nothing.
 */
#include "framework/Behaviour/Executable/LookAt.h"

#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(LookAt) {
    type.Field("Target", &LookAt::Target)
        .Field("MaxAngularSpeed", &LookAt::MaxAngularSpeed)
        .Field("Up", &LookAt::Up)
        .Field("ViewTargetTime", &LookAt::ViewTargetTime);
}

void LookAt::Activate() {
    if (active_) return;
    startRotation_ = Node().Rotation();
    targetRotation_ = startRotation_;
    timer_ = 0;
    active_ = true;
    inView_ = false;
    phase_ = LookAtPhase::lookAtTarget;
}

void LookAt::OnUpdate() {
    if (!active_) return;
    const float dt = Engine::Time::DeltaTime();
    Engine::SceneNode& node = Node();
    if (phase_ == LookAtPhase::lookAtTarget) {
        if (!Target) return;  // nothing to look at: wait for one
        const Engine::Vector3 direction = Target->Node().Position() - node.Position();
        // With the target at the node's own position there is no direction, so the last goal
        // stays.
        if (direction.SqrMagnitude() > 1e-12f) targetRotation_ = Engine::Quaternion::LookRotation(direction, Up);
    }
    const Engine::Quaternion rotation =
        Engine::Quaternion::RotateTowards(node.Rotation(), targetRotation_, MaxAngularSpeed * dt);
    node.SetRotation(rotation);

    if (!inView_) {
        // In the first phase, passing this test reports the target once per run; in the second, it
        // ends the run.
        if (Engine::Quaternion::Angle(rotation, targetRotation_) >= IN_VIEW_ANGLE) return;
        if (phase_ == LookAtPhase::lookBack) {
            active_ = false;
            return;
        }
        inView_ = true;
        TargetInViewAction.Invoke();
        OnTargetInView.Invoke();
    }
    if (ViewTargetTime < 0) return;
    timer_ += dt;
    if (timer_ >= ViewTargetTime) {
        phase_ = LookAtPhase::lookBack;
        // Cleared so that the way back goes through the angle test again.
        inView_ = false;
        targetRotation_ = startRotation_;
    }
}

}  // namespace KorVane::Behaviour
