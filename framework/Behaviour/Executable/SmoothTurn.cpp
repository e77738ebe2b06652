/*
 * Each frame, turns a node towards the rotation its subclass wants, by a smoothed step in degrees
 * per frame.
 */
#include "framework/Behaviour/Executable/SmoothTurn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(SmoothTurn) {
    type.Field("MaxAngularSpeed", &SmoothTurn::MaxAngularSpeed)
        .Field("Smoothness", &SmoothTurn::Smoothness)
        .Field("Damping", &SmoothTurn::Damping);
}

void SmoothTurn::OnUpdate() {
    if (!active_) return;
    const float dt = Engine::Time::DeltaTime();
    Engine::SceneNode& node = Node();
    const Engine::Quaternion current = node.Rotation();
    const Engine::Quaternion wanted = WantedRotation();
    // A quaternion and its negative are the same rotation, hence the absolute value.
    const float angle = std::fabs(Engine::Quaternion::Dot(current, wanted)) > 1 - 0.000001f
                            ? 0.0f
                            : Engine::Quaternion::Angle(current, wanted);
    // Damped before the early return, so leftover speed fades while the node rests.
    stepSpeed_ *= Damping;
    stepVelocity_ *= Damping;
    if (angle <= 0.5f) return;
    const float maxStep = MaxAngularSpeed * dt;
    // The step shrinks below 10 degrees: at speed 60 and 0.02 s the limit is 1.2, and 5 degrees
    // left gives 0.6.
    const float wantedStep = std::min(angle * maxStep * 0.1f, maxStep);
    stepSpeed_ = Engine::Math::SmoothDamp(stepSpeed_, wantedStep, stepVelocity_, Smoothness, dt);
    node.SetRotation(Engine::Quaternion::RotateTowards(current, wanted, stepSpeed_));
}

}  // namespace KorVane::Behaviour
