/*
 * Aims a turret by splitting the direction to a point into a clamped yaw and pitch for its two
 * nodes. LookAt stores the wanted rotations and either sets them at once or leaves OnUpdate to
 * turn towards them. Both then run TestLockOn, whose result gates CanShoot.
 */
#include "framework/Combat/Weapons/Turret.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"

namespace KorVane::Combat::Weapons {

BRAKMOR_REFLECT(Turret) {
    type.Field("Traverse", &Turret::Traverse);
    type.Field("TraverseLimits", &Turret::TraverseLimits);
    type.Field("TraverseRotationSpeed", &Turret::TraverseRotationSpeed);
    type.Field("Elevator", &Turret::Elevator);
    type.Field("ElevationLimits", &Turret::ElevationLimits);
    type.Field("ElevatorRotationSpeed", &Turret::ElevatorRotationSpeed);
    type.Field("MaxAngleDifferenceToLockTarget", &Turret::MaxAngleDifferenceToLockTarget);
}

void Turret::OnCreate() {
    Weapon::OnCreate();
    smoothRotation_ = TraverseRotationSpeed > 0 || ElevatorRotationSpeed > 0;
}

bool Turret::CanShoot() const { return Weapon::CanShoot() && isFacingTarget_; }

void Turret::LookAt(Engine::Vector3 point) {
    target_ = point;
    hasTarget_ = true;
    isFacingTarget_ = false;
    Engine::SceneObject* traverse = Traverse.Get();
    Engine::SceneObject* elevator = Elevator.Get();
    Engine::Vector3 direction = point - GetAvgMuzzleWorldPosition();
    // Limits and local rotations are relative to the traverse's parent, so a turret on a tilted
    // vehicle keeps its limits relative to that vehicle.
    if (traverse && traverse->Node().Parent())
        direction = traverse->Node().Parent()->InverseTransformDirection(direction);

    using Engine::Math;
    // Yaw runs from +z towards +x: (1, 0, 1) gives 45 degrees, and (1, 0, 0) gives 90, cut to 45
    // by the default limits.
    const float yaw =
        Math::Clamp(Math::Atan2(direction.x, direction.z) * Math::Rad2Deg, TraverseLimits.x, TraverseLimits.y);
    // Upward directions give a negative pitch: (0, 1, 1) yields -45, cut to -30 by default.
    // ElevationLimits.x therefore bounds aiming up.
    const float pitch = Math::Clamp(
        Math::Atan2(-direction.y, std::sqrt(direction.x * direction.x + direction.z * direction.z)) * Math::Rad2Deg,
        ElevationLimits.x, ElevationLimits.y);
    // A shared node needs both angles in one rotation, as a second write would wipe out the first.
    if (traverse && traverse == elevator) {
        traverseLocalTargetRotation_ = Engine::Quaternion::Euler(pitch, yaw, 0);
        elevatorLocalTargetRotation_ = traverseLocalTargetRotation_;
    } else {
        elevatorLocalTargetRotation_ = Engine::Quaternion::Euler(pitch, 0, 0);
        traverseLocalTargetRotation_ = Engine::Quaternion::Euler(0, yaw, 0);
    }
    if (!smoothRotation_) {
        if (elevator) elevator->Node().SetLocalRotation(elevatorLocalTargetRotation_);
        if (traverse) traverse->Node().SetLocalRotation(traverseLocalTargetRotation_);
    }
    if (hasTarget_) TestLockOn();
}

// Sets the lock but never clears it; LookAt does that, so a lock holds until the next LookAt.
void Turret::TestLockOn() {
    const Engine::Vector3 forward = FirstMuzzle().Forward();
    const Engine::Vector3 toTarget = target_ - GetAvgMuzzleWorldPosition();
    const bool degenerate = forward.Magnitude() * toTarget.Magnitude() < 1e-15f;
    if (degenerate || Engine::Vector3::Angle(forward, toTarget) < MaxAngleDifferenceToLockTarget)
        isFacingTarget_ = true;
}

void Turret::OnUpdate() {
    Weapon::OnUpdate();
    if (smoothRotation_) {
        const float dt = Engine::Time::DeltaTime();
        Engine::SceneObject* traverse = Traverse.Get();
        Engine::SceneObject* elevator = Elevator.Get();
        // A shared node is turned once, below, at the traverse speed; turning it here too would
        // add up both speeds.
        if (elevator && elevator != traverse)
            elevator->Node().SetLocalRotation(Engine::Quaternion::RotateTowards(
                elevator->Node().LocalRotation(), elevatorLocalTargetRotation_, ElevatorRotationSpeed * dt));
        if (traverse)
            traverse->Node().SetLocalRotation(Engine::Quaternion::RotateTowards(
                traverse->Node().LocalRotation(), traverseLocalTargetRotation_, TraverseRotationSpeed * dt));
    }
    // Tested again after the turn, which may just have brought the muzzle within the lock angle.
    if (hasTarget_) TestLockOn();
}

}  // namespace KorVane::Combat::Weapons
