#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsKey.h"
#include "engine/physics/PhysicsTag.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace Engine {

class Collider;
class PhysicsWorld;

// A simulated body made of the colliders on its object and below it (down to the next
// body). Dynamic bodies write their placement back to the node after every step;
// kinematic bodies follow the node and push dynamic ones. The centre of mass is the
// volume-weighted centre of its colliders. Units: kilograms, metres, seconds; angular
// velocities in radians per second.
class RigidBody : public Component {
    BRAKMOR_REFLECTED(RigidBody, Component)
public:
    static void DeclareFields(TypeBuilder<RigidBody>& type);
    RigidBody();
    ~RigidBody() override;
    bool AllowsMultiple() const override { return false; }

    float Mass() const { return mass_; }
    void SetMass(float kilograms);
    // Velocity decays as exp(-drag * seconds).
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);

    Vector3 Velocity() const;
    void SetVelocity(Vector3 metresPerSecond);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 radiansPerSecond);
    // The node's placement as the body sees it; setting teleports body and node.
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 WorldCenterOfMass() const;

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // Force-like inputs; ignored by kinematic bodies. Force and Acceleration act over the
    // next step, Impulse and VelocityChange at once. Each wakes the body.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // A push away from an explosion: nothing when the body's colliders lie farther than
    // `radius` from `position` (radius 0: no limit); otherwise `force` scaled by
    // 1 - distance / radius, where distance runs from `position` to the nearest point of the
    // body's collider bounds, directed from the explosion point lowered by `upwardsModifier`
    // metres to the centre of mass, applied at the centre of mass.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    const std::vector<Collider*>& Colliders() const { return colliders_; }

    // ---- used by PhysicsWorld and Collider ----
    btRigidBody& Bt() const { return *body_; }
    const PhysicsTag& Tag() const { return tag_; }
    bool InWorld() const { return inWorld_; }
    // Placement of the body's centre-of-mass frame relative to its node.
    Vector3 FramePosition() const { return framePosition_; }
    Quaternion FrameRotation() const { return frameRotation_; }
    Vector3 PreStepVelocity() const { return preStepVelocity_; }

    // ---- called by PhysicsWorld ----
    // Rebuilds when something changed since the last settle.
    void Settle(PhysicsKey);
    // Before a step: kinematic bodies follow the node, dynamic ones jump to it when it was
    // moved by hand; the velocity before the step is kept for contacts.
    void SyncBeforeStep(PhysicsKey);
    // After a step: a dynamic, awake body writes its placement to the node.
    void SyncAfterStep(PhysicsKey);
    void GravityChanged(PhysicsKey);
    void LayerMatrixChanged(PhysicsKey) { MarkDirty(); }
    void WorldGone(PhysicsKey) { world_ = nullptr; }
    size_t& WorldSlot(PhysicsKey) { return worldIndex_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider;

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void MarkDirty();
    // Rebuilds shape, centre of mass and mass properties, then (re)enters the world.
    void Rebuild();
    void ApplyMaterial();
    void RemoveFromWorld();
    void AddToWorld();
    void TeleportFromNode();
    void FollowNode();
    void WriteToNode();
    void PlaceRidingTriggers();
    void Flush() const;
    float ClosestDistance(Vector3 point) const;

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;

    PhysicsWorld* world_ = nullptr;
    PhysicsTag tag_{PhysicsTag::Kind::Body, nullptr, this};
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> empty_;
    std::vector<Collider*> colliders_;  // solid and trigger colliders riding on this body
    Vector3 framePosition_;
    Quaternion frameRotation_;
    Matrix4x4 syncedMatrix_;
    Vector3 preStepVelocity_;
    size_t worldIndex_ = 0;
    bool dirty_ = true;
    bool inWorld_ = false;
    bool registered_ = false;
};

}  // namespace Engine
