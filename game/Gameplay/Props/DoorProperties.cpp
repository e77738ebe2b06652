/*
 * Swings a door open once, away from whoever enters its trigger. OnTriggerBegin filters the
 * visitor and calls OpenDoor, which fixes the start and end rotations; OnUpdate then eases between
 * them. An impact ends all this for good by blocking the trigger and halting the swing.
 */
#include "game/Gameplay/Props/DoorProperties.h"

#include "engine/core/EnumCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "framework/Helpers/Extensions/LayerMaskExtensions.h"

namespace Brakmor {

BRAKMOR_REFLECT(DoorProperties) {
    type.Field("DoorTrigger", &DoorProperties::DoorTrigger);
    type.Field("TriggerLayerMask", &DoorProperties::TriggerLayerMask);
    type.Field("ExecutionTime", &DoorProperties::ExecutionTime);
    type.Field("TargetRotation", &DoorProperties::TargetRotation);
    type.Field("EaseType", &DoorProperties::EaseType);
}

void DoorProperties::OnCreate() {
    obstacle_ = Owner().GetComponent<Engine::NavigationObstacle>();
    // A closed door must not cut the navigation mesh, or paths could not lead through the doorway.
    if (Engine::NavigationObstacle* obstacle = obstacle_.Get()) obstacle->SetCarving(false);
}

void DoorProperties::OnTriggerBegin(Engine::Collider& other) {
    if (triggered_ || !LayerMaskExtensions::Contains(TriggerLayerMask, other.Owner().Layer())) return;
    triggered_ = true;
    OpenDoor(other.Node().Position() - Node().Position());
}

void DoorProperties::OpenDoor(Engine::Vector3 direction) {
    // A visitor on the forward side flips the swing: (0, 90, 0) becomes (0, -90, 0). The field
    // itself is changed.
    if (Engine::Vector3::Dot(direction, Node().Forward()) > 0) TargetRotation = -TargetRotation;
    startRotation_ = Node().LocalRotation();
    finalRotation_ = Engine::Quaternion::Euler(TargetRotation);
    doorMoving_ = true;
    timer_ = 0;
    // Raised to the minimum because OnUpdate divides by it.
    if (ExecutionTime < MINIMUM_EXECUTION_TIME) ExecutionTime = MINIMUM_EXECUTION_TIME;
    if (Engine::Collider* trigger = DoorTrigger.Get()) trigger->SetEnabled(false);
}

void DoorProperties::OnUpdate() {
    if (!doorMoving_) return;
    timer_ += Engine::Time::DeltaTime();
    if (timer_ >= ExecutionTime) {
        // Clamped so the last step lands on the final rotation: 0.53 s of a 0.5 s swing would
        // otherwise give a share of 1.06.
        timer_ = ExecutionTime;
        doorMoving_ = false;
        // Carving waits until the door rests, so the mesh is not cut again along the swing.
        if (Engine::NavigationObstacle* obstacle = obstacle_.Get()) obstacle->SetCarving(true);
    }
    Node().SetLocalRotation(
        KorVane::Helpers::Easing::Ease(startRotation_, finalRotation_, timer_ / ExecutionTime, EaseType));
}

void DoorProperties::HandleImpact(Engine::Vector3 hitPoint, Engine::Quaternion attackerRotation) {
    ImpactProperties::HandleImpact(hitPoint, attackerRotation);
    triggered_ = true;
    if (Engine::Collider* trigger = DoorTrigger.Get()) trigger->SetEnabled(false);
    // A door hit in mid-swing stays at the angle it has reached, and its obstacle no longer takes
    // part in navigation.
    doorMoving_ = false;
    if (Engine::NavigationObstacle* obstacle = obstacle_.Get()) obstacle->SetEnabled(false);
}

}  // namespace Brakmor
