/*
 * Ties a collision shape to its scene node and keeps it placed in the physics world. Enabling
 * registers the collider; Attach later finds the nearest registered body and gives the collider a
 * Bullet object of its own unless it is a solid part of that body. SyncToNode follows changes of
 * layer, parent and placement, and changes that need a fresh start go through Detach and
 * MarkPending. Where contacts are ended, that comes before Detach, because the end events still
 * read body_. OnDisable clears world_ last, because Detach needs it.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <cstring>

#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

BRAKMOR_REFLECT(Collider) { Collider::DeclareFields(type); }

void Collider::DeclareFields(TypeBuilder<Collider>& type) { type.Field("IsTrigger", &Collider::isTrigger_); }

namespace {
Vector3 AbsScale(Vector3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }
}  // namespace

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    if (world_) {
        world_->Contacts().ColliderRemoved(*this);
        Detach();
        // The flag changes while detached, since Attach reads it to choose between an own object
        // and a place in the body.
        isTrigger_ = trigger;
        world_->MarkPending(*this);
    } else {
        isTrigger_ = trigger;
    }
}

btCollisionShape& Collider::Shape() const {
    // A shape Bullet holds is never swapped here: scale changes go through ShapeChanged.
    if (shape_ && attached_) return *shape_;
    const Vector3 scale = AbsScale(Node().LossyScale());
    if (!shape_ || !(scale == shapeScale_)) {
        shape_ = CreateShape(scale);
        shapeScale_ = scale;
        // The contact tracker finds the collider behind a body's child shape through this pointer.
        shape_->setUserPointer(const_cast<PhysicsTag*>(&tag_));
    }
    return *shape_;
}

// Keeps the sign of the scale, unlike the shape: centre x 1 at scale -2 gives -2, so a mirrored
// node mirrors the offset.
Vector3 Collider::LocalCentre() const { return Vector3::Scale(Centre(), Node().LossyScale()); }

void Collider::WorldFrame(Vector3& position, Quaternion& rotation) const {
    rotation = Node().Rotation();
    position = Node().Position() + rotation * LocalCentre();
}

Bounds Collider::WorldBounds() const {
    Vector3 p;
    Quaternion q;
    WorldFrame(p, q);
    btVector3 lo, hi;
    Shape().getAabb(ToBt(p, q), lo, hi);
    return Bounds::FromMinMax(FromBt(lo), FromBt(hi));
}

Vector3 Collider::ClosestPointOnBounds(Vector3 point) const { return WorldBounds().ClosestPoint(point); }

RigidBody* Collider::AttachedRigidBody() {
    if (!world_) return ResolveBody();
    if (attached_ && ResolveBody() != body_) {
        // Re-parented since it last joined: move to the new body (or become static) now.
        world_->Contacts().ColliderRemoved(*this);
        Detach();
        Attach();
    }
    world_->Flush();
    return attached_ ? body_ : ResolveBody();
}

RigidBody* Collider::ResolveBody() const {
    // Starts at the collider's own node; a body that is not registered is passed over and the
    // search goes on upwards.
    for (const SceneNode* n = &Node(); n; n = n->Parent()) {
        if (RigidBody* b = n->Owner().GetComponent<RigidBody>())
            if (b->registered_) return b;
    }
    return nullptr;
}

void Collider::ShapeChanged() {
    // Out of Bullet first: the body and the broadphase still point at the old shape.
    if (world_ && attached_) {
        Detach();
        world_->MarkPending(*this);
    }
    shape_.reset();
}

void Collider::OnEnable() {
    world_ = &Engine::World::Current().System<PhysicsWorld>();
    world_->Register(*this);
}

void Collider::OnDisable() {
    if (!world_) return;
    world_->Contacts().ColliderRemoved(*this);
    Detach();
    world_->Unregister(*this);
    world_ = nullptr;
}

void Collider::Attach() {
    if (attached_ || !world_) return;
    // The order matters: LayerBit and CollisionMask use layer_, and NeedsOwnObject reads body_.
    body_ = ResolveBody();
    layer_ = Owner().Layer();
    syncedParent_ = Node().Parent();
    tag_.body = body_;
    tag_.trigger = isTrigger_;
    tag_.dynamic = false;
    tag_.layers = LayerBit();
    tag_.collidesWith = world_->CollisionMask(layer_);
    if (body_) body_->AddCollider(*this);
    // A solid collider on a body gets no object here; a trigger on a body gets one besides being
    // added to the body.
    if (NeedsOwnObject()) {
        object_ = std::make_unique<btCollisionObject>();
        object_->setCollisionShape(&Shape());
        object_->setUserPointer(&tag_);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (body_) {
            // Rides on a body: a kinematic Bullet object placed after every step.
            flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
            object_->setActivationState(DISABLE_DEACTIVATION);
        } else if (Owner().IsStatic()) {
            // Scenery marked static sleeps, as Bullet's own static bodies do: bodies asleep on it
            // are then left alone by the narrowphase, and its bounds are refreshed only when it moves.
            object_->setActivationState(ISLAND_SLEEPING);
        }
        object_->setCollisionFlags(flags);
        PlaceOwnObject();
        world_->AddObject(*object_, false);
    }
    attached_ = true;
}

void Collider::Detach() {
    if (!attached_) return;
    if (object_) {
        // Bullet's world holds a plain pointer, so the object must leave it before it is freed.
        world_->RemoveObject(*object_, false);
        object_.reset();
    }
    if (body_) body_->RemoveCollider(*this);
    body_ = nullptr;
    tag_.body = nullptr;
    attached_ = false;
}

void Collider::PlaceOwnObject() {
    if (!object_) return;
    Vector3 p;
    Quaternion q;
    if (body_ && body_->InWorld()) {
        // Riding trigger: the body's node placement (from Bullet) times the offset.
        const btTransform& t = body_->Bt().getWorldTransform();
        // Bullet's transform is the node's placement times the frame offset, so that offset is
        // undone first. With no rotation, origin (0, 5, 0) and frame position (0, 1, 0) give
        // bodyPos (0, 4, 0), and a local position of (1, 0, 0) puts the trigger at (1, 4, 0).
        const Quaternion bodyRot = FromBt(t.getRotation()) * Quaternion::Inverse(body_->FrameRotation());
        const Vector3 bodyPos = FromBt(t.getOrigin()) - bodyRot * body_->FramePosition();
        q = bodyRot * bodyLocalRotation_;
        p = bodyPos + bodyRot * bodyLocalPosition_;
    } else {
        WorldFrame(p, q);
    }
    object_->setWorldTransform(ToBt(p, q));
    object_->setInterpolationWorldTransform(object_->getWorldTransform());
    // SyncToNode compares against this copy to tell whether the node has moved.
    syncedMatrix_ = Node().LocalToWorld();
    // Attach places the object before adding it, when there is no broadphase entry to update yet.
    if (object_->getBroadphaseHandle()) world_->Bt().updateSingleAabb(object_.get());
}

void Collider::SyncToNode(PhysicsKey) {
    if (!attached_) return;
    if (Owner().Layer() != layer_) {
        layer_ = Owner().Layer();
        tag_.layers = LayerBit();
        tag_.collidesWith = world_->CollisionMask(layer_);
        // A solid collider on a body has no Bullet object whose filter could be refreshed, so the
        // body is told.
        if (body_ && !IsTrigger()) body_->MarkDirty();
        if (OwnObject()) world_->RefreshFilter(*OwnObject());
    }
    if (Node().Parent() != syncedParent_) {
        syncedParent_ = Node().Parent();
        // Joining again is needed only when the new parent leads to another body.
        if (ResolveBody() != body_) {
            world_->Contacts().ColliderRemoved(*this);
            Detach();
            world_->MarkPending(*this);
            return;
        }
    }
    if (OwnObject() && !body_) {
        const Matrix4x4& m = Node().LocalToWorld();
        if (std::memcmp(m.m, syncedMatrix_.m, sizeof m.m) != 0) {
            Vector3 s = Node().LossyScale();
            s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
            // Shape() returns an attached shape as it is, so a new scale must go through
            // ShapeChanged; a plain move only needs placing.
            if (!(s == shapeScale_))
                ShapeChanged();
            else
                PlaceOwnObject();
        }
    }
}

void Collider::LayerMatrixChanged(PhysicsKey) {
    if (!OwnObject()) return;
    tag_.collidesWith = world_->CollisionMask(layer_);
    world_->RefreshFilter(*OwnObject());
}

}  // namespace Engine
