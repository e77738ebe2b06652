#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsKey.h"
#include "engine/physics/PhysicsTag.h"

class btCollisionShape;
class btCollisionObject;

namespace Engine {

class PhysicsWorld;
class RigidBody;

// A collision shape on a scene object. It joins the nearest enabled RigidBody on its own
// object or above it; without one it is a static collider that follows its node when the
// node moves (picked up at the next step). Trigger colliders report overlaps and never push.
// The shape is sized by the node's world scale.
class Collider : public Component {
    BRAKMOR_REFLECTED(Collider, Component)
public:
    static void DeclareFields(TypeBuilder<Collider>& type);
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    // World-space box around the shape at the node's current placement.
    Bounds WorldBounds() const;
    Vector3 ClosestPointOnBounds(Vector3 point) const;
    // The body this collider belongs to, resolved again from the hierarchy (so it is right
    // after a re-parenting); null for a static collider.
    RigidBody* AttachedRigidBody();
    PhysicsWorld* World() const { return world_; }

    // Appends the shape's triangles in world space (for navigation bakes).
    virtual void AppendTriangles(std::vector<float>& vertices, std::vector<int>& triangles) const = 0;

    // ---- used by PhysicsWorld and RigidBody ----
    // The Bullet shape at the current node scale (built on first use).
    btCollisionShape& Shape() const;
    // The shape's frame relative to the collider's node (centre offset, scaled).
    Vector3 LocalCentre() const;
    // World placement of the shape's frame.
    void WorldFrame(Vector3& position, Quaternion& rotation) const;
    RigidBody* Body() const { return body_; }
    btCollisionObject* OwnObject() const { return object_.get(); }
    const PhysicsTag& Tag() const { return tag_; }
    uint32_t LayerBit() const { return 1u << (static_cast<uint32_t>(layer_) & 31u); }
    int CachedLayer() const { return layer_; }
    bool Registered() const { return world_ != nullptr; }
    int contactPairs = 0;     // live contact/trigger pairs, kept by the contact tracker
    unsigned queryStamp = 0;  // de-duplication within one query

    // ---- called by PhysicsWorld ----
    // Creates or drops the own Bullet object and joins or leaves the body (pending changes).
    void Settle(PhysicsKey) { Attach(); }
    // Follows the node: its layer, a new parent (which may mean another body) and, for a
    // collider of its own, a move or a new scale.
    void SyncToNode(PhysicsKey);
    // The layer collision matrix changed.
    void LayerMatrixChanged(PhysicsKey);
    void WorldGone(PhysicsKey) { world_ = nullptr; }
    size_t& WorldSlot(PhysicsKey) { return worldIndex_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Builds the Bullet shape for a node of this world scale (absolute values).
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const = 0;
    virtual Vector3 Centre() const { return Vector3::Zero(); }
    // Subclasses call this when a size field changed at run time.
    void ShapeChanged();

    bool isTrigger_ = false;

private:
    friend class RigidBody;

    // Creates or drops the own Bullet object (static collider or trigger) and joins or leaves
    // the body.
    void Attach();
    void Detach();
    void PlaceOwnObject();
    bool NeedsOwnObject() const { return body_ == nullptr || isTrigger_; }
    RigidBody* ResolveBody() const;

    PhysicsWorld* world_ = nullptr;
    RigidBody* body_ = nullptr;
    PhysicsTag tag_{PhysicsTag::Kind::Collider, this, nullptr};
    mutable std::unique_ptr<btCollisionShape> shape_;
    mutable Vector3 shapeScale_;
    std::unique_ptr<btCollisionObject> object_;
    // Placement relative to the body's node, for triggers that ride on a body.
    Vector3 bodyLocalPosition_;
    Quaternion bodyLocalRotation_;
    Matrix4x4 syncedMatrix_;
    SceneNode* syncedParent_ = nullptr;
    int layer_ = 0;
    size_t worldIndex_ = 0;
    bool attached_ = false;
};

}  // namespace Engine
