#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;
class btTypedConstraint;
class btCollisionObject;

namespace Engine {

class Collider;
class RigidBody;
struct BulletParts;

// How many results a buffered query found: `count` entries were written; `truncated` when
// more were found than the buffer holds.
struct QueryResult {
    int count = 0;
    bool truncated = false;
};

// The physics scene: owns the Bullet world, steps it at the fixed delta (automatic mode)
// or when Simulate is called (script-driven mode), keeps colliders and bodies in step with
// their nodes and reports contacts after each step.
// Get it with World::Current().System<PhysicsWorld>(). Colliders and bodies keep their own
// Bullet objects in step; the world tells them when to (see PhysicsKey).
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    int Order() const override { return -100; }
    void FixedStep() override;

    // Automatic: one step per fixed step of the frame. Off: only Simulate steps.
    bool AutomaticStepping() const { return automatic_; }
    void SetAutomaticStepping(bool automatic) { automatic_ = automatic; }
    // One step of `seconds`: node sync, simulation, write-back, contact dispatch.
    void Simulate(float seconds);
    // Moves colliders and kinematic bodies to where their nodes are now.
    void SyncTransforms();

    Vector3 Gravity() const { return gravity_; }
    void SetGravity(Vector3 gravity);

    // Layers 0-31. Every pair collides unless switched off; symmetric.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    uint32_t CollisionMask(int layer) const { return matrix_[static_cast<size_t>(layer & 31)]; }

    // Queries. Directions need not be unit length. Results point into live colliders: use
    // them before the next step. Overlap tests ignore the filter's distance.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, const QueryFilter& filter = {});
    // Every hit along the ray, nearest first, into the caller's buffer.
    QueryResult RaycastAll(Vector3 origin, Vector3 direction, std::span<RaycastHit> hits,
                           const QueryFilter& filter = {});
    // Every collider touching the sphere, each once, into the caller's buffer.
    QueryResult OverlapSphere(Vector3 centre, float radius, std::span<Collider*> colliders,
                              const QueryFilter& filter = {});
    // Whether anything touches the sphere or box.
    bool CheckSphere(Vector3 centre, float radius, const QueryFilter& filter = {});
    bool CheckBox(Vector3 centre, Vector3 halfExtents, Quaternion rotation = Quaternion::Identity(),
                  const QueryFilter& filter = {});
    // Visits every enabled collider whose Bullet bounds meet the box (navigation bakes).
    void CollidersInBox(Vector3 min, Vector3 max, std::vector<Collider*>& out);

    // Settles pending creations and rebuilds; queries and body reads call it.
    void Flush();

    // Joints between bodies; the caller owns the constraint and removes it before freeing it.
    void AddConstraint(btTypedConstraint& constraint, bool disableCollisionsBetweenBodies);
    void RemoveConstraint(btTypedConstraint& constraint);

private:
    // Colliders and bodies join, leave and re-enter the Bullet world through these.
    friend class Collider;
    friend class RigidBody;
    btDiscreteDynamicsWorld& Bt() { return *world_; }
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(RigidBody& b);
    void Unregister(RigidBody& b);
    void MarkDirty(RigidBody& b);
    void MarkPending(Collider& c);
    // Adds or removes a Bullet object, refreshing its filter data from its colliders.
    void AddObject(btCollisionObject& object, bool isBody);
    void RemoveObject(btCollisionObject& object, bool isBody);
    void RefreshFilter(btCollisionObject& object);
    ContactTracker& Contacts() { return contacts_; }
    float LastStep() const { return lastStep_; }
    unsigned NextQueryStamp() { return ++queryStamp_; }

    void SyncBeforeStep();
    void WriteBack();

    std::unique_ptr<BulletParts> parts_;
    btDiscreteDynamicsWorld* world_ = nullptr;
    std::array<uint32_t, 32> matrix_;
    Vector3 gravity_{0, -9.81f, 0};
    bool automatic_ = true;
    float lastStep_ = 0.02f;
    unsigned queryStamp_ = 0;

    std::vector<Collider*> colliders_;
    std::vector<RigidBody*> bodies_;
    std::vector<RigidBody*> dirtyBodies_;
    std::vector<Collider*> pendingColliders_;
    ContactTracker contacts_;
    bool flushing_ = false;
};

}  // namespace Engine
