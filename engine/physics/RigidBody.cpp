/*
 * Keeps a Bullet body and a scene node in agreement. Collider changes only mark the body dirty;
 * Rebuild later remakes shape, centre of mass and mass properties and puts it back into the world,
 * and calls that need current values flush first. SyncBeforeStep carries node moves into Bullet
 * and SyncAfterStep carries the simulated result back. syncedMatrix_ holds the node matrix both
 * sides last agreed on, so a difference means the node was moved from outside. Bullet's frame sits
 * at the centre of mass, so transfers go through framePosition_ and frameRotation_.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>
#include <cstring>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Bounds.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

BRAKMOR_REFLECT(RigidBody) { RigidBody::DeclareFields(type); }

void RigidBody::DeclareFields(TypeBuilder<RigidBody>& type) {
    type.Field("Mass", &RigidBody::mass_)
        .Field("Drag", &RigidBody::drag_)
        .Field("AngularDrag", &RigidBody::angularDrag_)
        .Field("UseGravity", &RigidBody::useGravity_)
        .Field("IsKinematic", &RigidBody::kinematic_);
}

namespace {
// Bullet's sleep test: below these speeds for two seconds.
constexpr float SleepLinear = 0.15f;   // m/s
constexpr float SleepAngular = 0.15f;  // rad/s
}  // namespace

// Starts on the empty shape so that body_ exists, and can hold velocities, before any collider has
// joined. The mass of 1 is provisional: ApplyMaterial sets the real one.
RigidBody::RigidBody() : empty_(std::make_unique<btEmptyShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, empty_.get());
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(&tag_);
    compound_ = std::make_unique<btCompoundShape>(true, 4);
}

// Defined here because the header only forward-declares the Bullet types that the unique_ptr
// members must delete.
RigidBody::~RigidBody() = default;

// ---- settings ----

void RigidBody::SetMass(float kilograms) {
    // Zero, negative and NaN masses become 1e-6 kg, since Bullet takes mass 0 to mean an immovable
    // body.
    mass_ = kilograms > 1e-6f ? kilograms : 1e-6f;
    // A dirty or unregistered body only stores the value; its next Rebuild runs ApplyMaterial
    // anyway. ApplyMaterial also needs world_ for gravity.
    if (registered_ && !dirty_) ApplyMaterial();
}

void RigidBody::SetDrag(float drag) {
    // Below 0 the damping 1 - exp(-drag) would turn negative and speed the body up.
    drag_ = drag < 0 ? 0 : drag;
    if (registered_ && !dirty_) ApplyMaterial();
}

void RigidBody::SetAngularDrag(float drag) {
    angularDrag_ = drag < 0 ? 0 : drag;
    if (registered_ && !dirty_) ApplyMaterial();
}

void RigidBody::SetUseGravity(bool on) {
    useGravity_ = on;
    if (registered_ && !dirty_) ApplyMaterial();
}

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    if (!registered_) return;
    // The broadphase and the islands see the change only on re-entry.
    MarkDirty();
    world_->Flush();
}

// ---- state ----

Vector3 RigidBody::Velocity() const { return FromBt(body_->getLinearVelocity()); }

void RigidBody::SetVelocity(Vector3 v) {
    body_->setLinearVelocity(ToBt(v));
    // Setting a zero velocity leaves a sleeping body asleep.
    if (v.SqrMagnitude() > 0) body_->activate(true);
}

Vector3 RigidBody::AngularVelocity() const { return FromBt(body_->getAngularVelocity()); }

void RigidBody::SetAngularVelocity(Vector3 w) {
    body_->setAngularVelocity(ToBt(w));
    if (w.SqrMagnitude() > 0) body_->activate(true);
}

Vector3 RigidBody::Position() const { return Node().Position(); }
Quaternion RigidBody::Rotation() const { return Node().Rotation(); }

// The node moves first and the body is then placed from it, so both end at the same spot.
// Unregistered, only the node moves, and Rebuild reads it later.
void RigidBody::SetPosition(Vector3 position) {
    Node().SetPosition(position);
    if (registered_) TeleportFromNode();
}

void RigidBody::SetRotation(Quaternion rotation) {
    Node().SetRotation(rotation);
    if (registered_) TeleportFromNode();
}

// Outside the world the Bullet transform may be stale, so the centre comes from the node and the
// frame offset of the last rebuild.
Vector3 RigidBody::WorldCenterOfMass() const {
    Flush();
    if (inWorld_) return FromBt(body_->getCenterOfMassPosition());
    return Node().Position() + Node().Rotation() * framePosition_;
}

// A body that Bullet merely wants to deactivate still counts as awake.
bool RigidBody::IsSleeping() const { return inWorld_ && body_->getActivationState() == ISLAND_SLEEPING; }

void RigidBody::WakeUp() {
    if (!kinematic_) body_->activate(true);
}

void RigidBody::Sleep() {
    if (kinematic_) return;
    // Cleared so that no leftover motion resumes when the body wakes.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

// ---- forces ----

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
    if (kinematic_) return;
    // Settles pending changes, so that the inverse mass Bullet applies belongs to the current
    // mass_.
    Flush();
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(f); break;
        // Multiplying by the mass cancels Bullet's division: 3 m/s² on 4 kg applies 12 N, which
        // gives 3 m/s² again.
        case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body_->applyCentralImpulse(f * mass_); break;
    }
    body_->activate(true);
}

void RigidBody::AddTorque(Vector3 torque, ForceMode mode) {
    if (kinematic_) return;
    Flush();
    const btVector3 t = ToBt(torque);
    // Acceleration-like modes go through the world inertia tensor.
    const auto throughInertia = [&](const btVector3& a) {
        // Bullet keeps only the inverse tensor, so it is inverted back to get torque = inertia *
        // acceleration. A singular one cannot be inverted; the mass then stands in for the
        // inertia.
        const btMatrix3x3& inv = body_->getInvInertiaTensorWorld();
        return inv.determinant() != 0 ? inv.inverse() * a : a * mass_;
    };
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(t); break;
        case ForceMode::Acceleration: body_->applyTorque(throughInertia(t)); break;
        case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: body_->applyTorqueImpulse(throughInertia(t)); break;
    }
    body_->activate(true);
}

void RigidBody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (kinematic_) return;
    Flush();
    btVector3 f = ToBt(force);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass_;
    // Bullet expects the offset from the centre of mass in world axes, not a world position; the
    // offset is what makes an off-centre push turn the body.
    const btVector3 rel = ToBt(position) - body_->getCenterOfMassPosition();
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body_->applyForce(f, rel);
    else
        body_->applyImpulse(f, rel);
    body_->activate(true);
}

// Merges the bounds of the solid colliders into one box and measures to that, so a point in the
// gap between two colliders is not measured to either of them. Without solid colliders the centre
// of mass is used.
float RigidBody::ClosestDistance(Vector3 point) const {
    bool any = false;
    Bounds all;
    for (const Collider* c : colliders_) {
        if (c->IsTrigger()) continue;
        const Bounds b = c->WorldBounds();
        if (!any)
            all = b, any = true;
        else
            all.Encapsulate(b);
    }
    if (!any) return Vector3::Distance(point, WorldCenterOfMass());
    return std::sqrt(all.SqrDistance(point));
}

void RigidBody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier, ForceMode mode) {
    if (kinematic_) return;
    Flush();
    const float distance = ClosestDistance(position);
    if (radius > 0 && distance > radius) return;
    // With radius 10 and distance 4 the factor is 0.6, so a force of 500 pushes with 300.
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    const Vector3 centre = WorldCenterOfMass();
    // Lowering the origin tilts the push upwards; the falloff above still uses the real position.
    const Vector3 lowered = position - Vector3{0, upwardsModifier, 0};
    Vector3 direction = (centre - lowered).Normalized();
    // An explosion exactly at the centre of mass has no direction, so it pushes straight up.
    if (direction.SqrMagnitude() == 0) direction = Vector3::Up();
    AddForce(direction * (force * falloff), mode);
}

// ---- lifecycle ----

void RigidBody::OnEnable() {
    world_ = &World::Current().System<PhysicsWorld>();
    registered_ = true;
    world_->Register(*this);
    // Colliders below that settled as static (or on an outer body) join this body.
    std::vector<Collider*> below;
    Owner().GetComponentsInChildren(below, false);
    // Takes over only attached colliders that now resolve to this body; those that resolve to
    // another body below stay there.
    for (Collider* c : below)
        if (c->attached_ && c->body_ != this && c->ResolveBody() == this) {
            world_->Contacts().ColliderRemoved(*c);
            c->Detach();
            world_->MarkPending(*c);
        }
    MarkDirty();
}

void RigidBody::OnDisable() {
    // There is no world before the first enable, after a disable or once WorldGone was called.
    if (!world_) return;
    // Cleared first, so that MarkDirty does nothing while the colliders leave.
    registered_ = false;
    RemoveFromWorld();
    // A copy, because RemoveCollider erases from colliders_ and would upset the loop.
    const std::vector<Collider*> riders = colliders_;
    for (Collider* c : riders) {
        world_->Contacts().ColliderRemoved(*c);
        c->Detach();
        // Colliders that are still registered outlive this body's membership and are queued to be
        // attached anew.
        if (c->Registered()) world_->MarkPending(*c);
    }
    colliders_.clear();
    world_->Unregister(*this);
    world_ = nullptr;
}

// ---- shape and world membership ----

void RigidBody::AddCollider(Collider& c) {
    colliders_.push_back(&c);
    MarkDirty();
}

void RigidBody::RemoveCollider(Collider& c) {
    std::erase(colliders_, &c);
    // Triggers are not part of the Bullet shape, so nothing needs rebuilding.
    if (c.IsTrigger()) return;
    // The collider's shape may go away before the next flush: drop it from Bullet now.
    RemoveFromWorld();
    const btCollisionShape* shape = c.shape_.get();
    // A lone solid collider's shape is used directly, while several are children of compound_;
    // both places are checked.
    if (body_->getCollisionShape() == shape) body_->setCollisionShape(empty_.get());
    // Bullet fills a removed slot with the last child. Going backwards, that child has already
    // been checked.
    for (int i = compound_->getNumChildShapes() - 1; i >= 0; --i)
        if (compound_->getChildShape(i) == shape) compound_->removeChildShapeByIndex(i);
    MarkDirty();
}

// dirty_ starts out true and can outlast a disable, so a body may be dirty without its newly
// joined world knowing. That is why an already dirty body is reported again.
void RigidBody::MarkDirty() {
    if (!registered_) return;
    if (!dirty_) {
        dirty_ = true;
        world_->MarkDirty(*this);
    } else if (world_) {
        world_->MarkDirty(*this);
    }
}

void RigidBody::Flush() const {
    if (dirty_ && world_) world_->Flush();
}

void RigidBody::Rebuild() {
    // Cleared before the work, so a Flush reached from inside returns at once and a change marked
    // meanwhile is not lost.
    dirty_ = false;
    // The body stays out of the world while its shape, flags and mass change, and re-enters at the
    // end with the new ones.
    RemoveFromWorld();
    while (compound_->getNumChildShapes() > 0) compound_->removeChildShapeByIndex(compound_->getNumChildShapes() - 1);

    const Vector3 nodePos = Node().Position();
    const Quaternion nodeRot = Node().Rotation();
    const Quaternion invRot = Quaternion::Inverse(nodeRot);
    struct Solid {
        Collider* c;
        Vector3 p;
        Quaternion q;
        float volume;
    };
    std::vector<Solid> solids;
    tag_.layers = 0;
    tag_.collidesWith = 0;
    for (Collider* c : colliders_) {
        Vector3 p;
        Quaternion q;
        c->WorldFrame(p, q);
        // Placement in the node's axes without its scale: for an unrotated node at x = 10, a
        // collider at x = 12 gets 2. Triggers get this too, but add no shape, weight or layers.
        const Vector3 relP = invRot * (p - nodePos);
        const Quaternion relQ = invRot * q;
        c->bodyLocalPosition_ = relP;
        c->bodyLocalRotation_ = relQ;
        if (c->IsTrigger()) continue;
        btVector3 lo, hi;
        c->Shape().getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        // The weight is the volume of the shape's bounding box, not of the shape itself. The
        // minimum keeps the total above zero for flat shapes.
        solids.push_back({c, relP, relQ, std::max(size.x() * size.y() * size.z(), 1e-6f)});
        tag_.layers |= c->LayerBit();
        tag_.collidesWith |= world_->CollisionMask(c->CachedLayer());
    }

    btCollisionShape* shape = empty_.get();
    // One solid collider needs no compound: the body frame takes on that collider's own placement.
    if (solids.size() == 1) {
        shape = &solids[0].c->Shape();
        framePosition_ = solids[0].p;
        frameRotation_ = solids[0].q;
    } else if (solids.size() > 1) {
        Vector3 centre;
        float total = 0;
        // Volumes 1 at x = 0 and 3 at x = 4 give a centre of 12 / 4 = 3; the children then sit at
        // -3 and +1.
        for (const Solid& s : solids) centre += s.p * s.volume, total += s.volume;
        centre /= total;
        framePosition_ = centre;
        frameRotation_ = Quaternion::Identity();
        for (const Solid& s : solids) compound_->addChildShape(ToBt(s.p - centre, s.q), &s.c->Shape());
        compound_->recalculateLocalAabb();
        shape = compound_.get();
    } else {
        framePosition_ = Vector3::Zero();
        frameRotation_ = Quaternion::Identity();
    }
    body_->setCollisionShape(shape);
    tag_.dynamic = !kinematic_;
    // Must follow setCollisionShape, because the inertia is computed from the body's current
    // shape.
    ApplyMaterial();
    const btTransform t = ToBt(nodePos + nodeRot * framePosition_, nodeRot * frameRotation_);
    body_->setWorldTransform(t);
    // Set along with the world transform, so that Bullet does not take the jump for motion.
    body_->setInterpolationWorldTransform(t);
    syncedMatrix_ = Node().LocalToWorld();
    AddToWorld();
    PlaceRidingTriggers();
}

void RigidBody::ApplyMaterial() {
    if (kinematic_) {
        body_->setMassProps(0, btVector3(0, 0, 0));
        // setMassProps with mass 0 has just flagged the body static; that flag is swapped for the
        // kinematic one.
        body_->setCollisionFlags((body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setActivationState(DISABLE_DEACTIVATION);
    } else {
        // An empty shape cannot compute an inertia, so a body without solid colliders uses its
        // mass on each axis.
        btVector3 inertia(mass_, mass_, mass_);
        const btCollisionShape* shape = body_->getCollisionShape();
        if (shape != empty_.get()) shape->calculateLocalInertia(mass_, inertia);
        body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setMassProps(mass_, inertia);
        // Carries the new local inertia into the world tensor that torques use.
        body_->updateInertiaTensor();
        // Bullet's setActivationState and activate cannot leave DISABLE_DEACTIVATION; a body that
        // was kinematic must be forced out of it to sleep again.
        if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
        body_->activate(true);
    }
    // Bullet scales velocity by (1 - damping)^seconds, so this yields exp(-drag * seconds). Drag
    // 0.5 gives damping 0.393, and after 2 s 0.607² = 0.368 of the speed is left.
    body_->setDamping(1.0f - std::exp(-drag_), 1.0f - std::exp(-angularDrag_));
    body_->setSleepingThresholds(SleepLinear, SleepAngular);
    // Runs after setMassProps, because Bullet turns the acceleration into a force with the current
    // mass. The flag in the other branch stops the Bullet world from assigning its own gravity on
    // entry.
    if (useGravity_ && !kinematic_) {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(ToBt(world_->Gravity()));
    } else {
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
    tag_.dynamic = !kinematic_;
}

void RigidBody::RemoveFromWorld() {
    // With the matching test in AddToWorld this makes repeated calls harmless, so callers need not
    // check.
    if (!inWorld_) return;
    world_->RemoveObject(*body_, true);
    inWorld_ = false;
}

void RigidBody::AddToWorld() {
    if (inWorld_) return;
    world_->AddObject(*body_, true);
    inWorld_ = true;
}

void RigidBody::TeleportFromNode() {
    // The frame offsets used below may be out of date until pending changes are settled.
    Flush();
    const Vector3 p = Node().Position();
    const Quaternion q = Node().Rotation();
    // An unrotated node at (5, 0, 0) with frame position (0, 1, 0) puts the body at (5, 1, 0).
    const btTransform t = ToBt(p + q * framePosition_, q * frameRotation_);
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    syncedMatrix_ = Node().LocalToWorld();
    if (inWorld_) {
        // Lets queries find the body at its new place before the next step.
        world_->Bt().updateSingleAabb(body_.get());
        if (!kinematic_) body_->activate(true);
    }
    PlaceRidingTriggers();
}

void RigidBody::FollowNode() {
    // Bullet derives a kinematic body's velocity from its interpolation transform (where it
    // was) to its world transform (where it is now) during the step.
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    const Matrix4x4& m = Node().LocalToWorld();
    // The two transforms are already equal here, so a node that has stopped gives the body zero
    // velocity instead of its last one.
    if (std::memcmp(m.m, syncedMatrix_.m, sizeof m.m) == 0) return;
    const Vector3 p = Node().Position();
    const Quaternion q = Node().Rotation();
    body_->setWorldTransform(ToBt(p + q * framePosition_, q * frameRotation_));
    syncedMatrix_ = m;
    PlaceRidingTriggers();
}

void RigidBody::WriteToNode() {
    const btTransform& t = body_->getWorldTransform();
    // Undoes the frame offset, rotation first because the position needs it: a body at (5, 1, 0)
    // with frame position (0, 1, 0) puts the node back at (5, 0, 0).
    const Quaternion nodeRot = FromBt(t.getRotation()) * Quaternion::Inverse(frameRotation_);
    const Vector3 nodePos = FromBt(t.getOrigin()) - nodeRot * framePosition_;
    Node().SetPositionAndRotation(nodePos, nodeRot);
    // Read back from the node, as the later check compares bytes. Otherwise the body's own write
    // would look like a move by hand and teleport it.
    syncedMatrix_ = Node().LocalToWorld();
    PlaceRidingTriggers();
}

// Colliders with a Bullet object of their own are not carried by the body's shape and must be
// moved after each change of placement.
void RigidBody::PlaceRidingTriggers() {
    for (Collider* c : colliders_)
        if (c->OwnObject()) c->PlaceOwnObject();
}

void RigidBody::Settle(PhysicsKey) {
    if (registered_ && dirty_) Rebuild();
}

void RigidBody::SyncBeforeStep(PhysicsKey) {
    if (!inWorld_) return;
    if (kinematic_) {
        FollowNode();
    } else {
        const Matrix4x4& m = Node().LocalToWorld();
        // A teleport keeps the velocity, so a body moved by hand flies on from the new place.
        if (std::memcmp(m.m, syncedMatrix_.m, sizeof m.m) != 0) TeleportFromNode();
    }
    // Taken after the sync and before the solver changes it.
    preStepVelocity_ = FromBt(body_->getLinearVelocity());
}

void RigidBody::SyncAfterStep(PhysicsKey) {
    // Sleeping bodies have not moved, so their nodes are left untouched.
    if (inWorld_ && !kinematic_ && body_->isActive()) WriteToNode();
}

void RigidBody::GravityChanged(PhysicsKey) {
    // Uses the same condition as ApplyMaterial, so bodies without gravity keep their zero. It does
    // not wake a sleeping body.
    if (useGravity_ && !kinematic_) body_->setGravity(ToBt(world_->Gravity()));
}

}  // namespace Engine
