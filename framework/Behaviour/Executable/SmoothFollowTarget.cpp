/*
 * Once active, moves a node smoothly in world space towards an object or a fixed point.
 */
#include "framework/Behaviour/Executable/SmoothFollowTarget.h"

#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(SmoothFollowTarget) {
    type.Field("Target", &SmoothFollowTarget::Target)
        .Field("TargetPosition", &SmoothFollowTarget::TargetPosition)
        .Field("Smoothness", &SmoothFollowTarget::Smoothness);
}

void SmoothFollowTarget::OnUpdate() {
    if (!active_) return;
    // Read every frame, so a moving Target is followed.
    const Engine::Vector3 point = Target ? Target->Node().Position() : TargetPosition;
    Node().SetPosition(
        Engine::Math::SmoothDamp(Node().Position(), point, velocity_, Smoothness, Engine::Time::DeltaTime()));
}

}  // namespace KorVane::Behaviour
