#pragma once
#include "engine/math/Vector2.h"
#include "framework/Combat/Weapons/Weapon.h"

namespace KorVane::Combat::Weapons {

// A weapon that turns a traverse node about its up axis and an elevator node about its
// right axis towards the target, within limits and at limited speeds, and shoots only when
// locked on. Traverse and elevator may be the same node.
class Turret : public Weapon {
    BRAKMOR_REFLECTED(Turret, Weapon)

public:
    Engine::Ref<Engine::SceneObject> Traverse;
    // Minimum and maximum yaw, degrees.
    Engine::Vector2 TraverseLimits{-45, 45};
    // Degrees per second; 0 turns at once.
    float TraverseRotationSpeed = 10;
    Engine::Ref<Engine::SceneObject> Elevator;
    Engine::Vector2 ElevationLimits{-30, 30};
    float ElevatorRotationSpeed = 10;
    float MaxAngleDifferenceToLockTarget = 6;

    bool IsLockedOn() const { return isFacingTarget_; }

    bool CanShoot() const override;
    void LookAt(Engine::Vector3 target) override;

    void OnCreate() override;
    void OnUpdate() override;

private:
    void TestLockOn();

    Engine::Vector3 target_;
    bool hasTarget_ = false;  // no lock-on test before the first LookAt
    bool isFacingTarget_ = false;
    bool smoothRotation_ = false;
    Engine::Quaternion traverseLocalTargetRotation_;
    Engine::Quaternion elevatorLocalTargetRotation_;
};

}  // namespace KorVane::Combat::Weapons
