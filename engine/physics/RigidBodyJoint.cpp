#include "engine/physics/RigidBodyJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBodyJointSystem.h"

namespace Engine {

BRAKMOR_REFLECT(RigidBodyJoint) {
    type.Field("ConnectedBody", &RigidBodyJoint::connected_)
        .Field("Kind", &RigidBodyJoint::kind_)
        .Field("Anchor", &RigidBodyJoint::anchor_)
        .Field("Axis", &RigidBodyJoint::axis_)
        .Field("SwingLimit", &RigidBodyJoint::swing_)
        .Field("TwistLimit", &RigidBodyJoint::twist_)
        .Field("LowLimit", &RigidBodyJoint::low_)
        .Field("HighLimit", &RigidBodyJoint::high_);
}

namespace {
constexpr float DegToRad = 0.017453292f;
// How hard a limit pushes back once passed (Bullet's default 0.3 lets limbs overshoot far on impacts).
constexpr float LimitBias = 0.5f;
constexpr float HingeErp = 0.4f;

// The node's placement without scale.
void Placement(const SceneNode& n, Vector3& p, Quaternion& q) {
    p = n.Position();
    q = n.Rotation();
}

btTransform InBodyFrame(const RigidBody& body, Vector3 p, Quaternion q) {
    // Bullet's body frame sits at the body's centre-of-mass frame relative to its node.
    const Quaternion inv = Quaternion::Inverse(body.FrameRotation());
    return ToBt(inv * (p - body.FramePosition()), inv * q);
}
}  // namespace

RigidBodyJoint::RigidBodyJoint() = default;
RigidBodyJoint::~RigidBodyJoint() = default;

void RigidBodyJoint::SetConeTwist(Vector3 axis, float swingDegrees, float twistDegrees) {
    kind_ = JointKind::ConeTwist;
    axis_ = axis;
    swing_ = swingDegrees;
    twist_ = twistDegrees;
    constraint_.reset();
}

void RigidBodyJoint::SetHinge(Vector3 axis, float lowDegrees, float highDegrees) {
    kind_ = JointKind::Hinge;
    axis_ = axis;
    low_ = lowDegrees;
    high_ = highDegrees;
    constraint_.reset();
}

RigidBody* RigidBodyJoint::Body() const { return body_.Get(); }
RigidBody* RigidBodyJoint::ConnectedBody() const { return other_.Get(); }

void RigidBodyJoint::OnEnable() {
    World::Current().System<RigidBodyJointSystem>().Add(*this);
    registered_ = true;
    if (!resolved_) Resolve();
}

void RigidBodyJoint::OnDisable() {
    Remove();
    if (!registered_) return;
    registered_ = false;
    if (auto* system = World::Current().FindSystem<RigidBodyJointSystem>()) system->Remove(*this);
}

bool RigidBodyJoint::Resolve() {
    resolved_ = true;
    RigidBody* own = Owner().GetComponent<RigidBody>();
    SceneNode* parent = Node().Parent();
    RigidBody* other =
        connected_ ? connected_.Get() : (parent ? parent->Owner().GetComponentInParent<RigidBody>(true) : nullptr);
    // Only an ancestor's body: it cannot be destroyed without this object going too.
    if (!own || !other || !Node().IsChildOf(other->Node())) {
        Log::Error("RigidBodyJoint on '" + Owner().Name() +
                   "': needs a RigidBody on its object and one on an object above it; the joint does nothing");
        return false;
    }
    body_ = own;
    other_ = other;
    anchorInB_ = Vector3::Scale(anchor_, Node().LossyScale());
    Vector3 pA, pB;
    Quaternion qA, qB;
    Placement(other->Node(), pA, qA);
    Placement(Node(), pB, qB);
    const Quaternion invA = Quaternion::Inverse(qA);
    anchorInA_ = invA * (pB + qB * anchorInB_ - pA);
    restInA_ = invA * qB;
    return true;
}

void RigidBodyJoint::Build() {
    RigidBody& a = *other_;
    RigidBody& b = *body_;
    const Vector3 axis = axis_.SqrMagnitude() > 1e-12f ? axis_.Normalized() : Vector3::Up();
    // Cone-twist frames twist about their x axis, hinge frames turn about their z axis.
    const Quaternion local =
        Quaternion::FromToRotation(kind_ == JointKind::Hinge ? Vector3::Forward() : Vector3::Right(), axis);
    const btTransform frameA = InBodyFrame(a, anchorInA_, restInA_ * local);
    const btTransform frameB = InBodyFrame(b, anchorInB_, local);
    if (constraint_) {
        // The bodies' centre-of-mass frames move when their colliders change.
        if (kind_ == JointKind::Hinge)
            static_cast<btHingeConstraint&>(*constraint_).setFrames(frameA, frameB);
        else
            static_cast<btConeTwistConstraint&>(*constraint_).setFrames(frameA, frameB);
        return;
    }
    if (kind_ == JointKind::Hinge) {
        auto hinge = std::make_unique<btHingeConstraint>(a.Bt(), b.Bt(), frameA, frameB);
        // Bullet measures the hinge angle the other way round: B turning positively about the
        // axis reads as a negative angle.
        hinge->setLimit(-high_ * DegToRad, -low_ * DegToRad, 0.9f, LimitBias);
        // Pull the part back onto the hinge's plane faster than the world's default.
        hinge->setParam(BT_CONSTRAINT_ERP, HingeErp);
        constraint_ = std::move(hinge);
    } else {
        auto cone = std::make_unique<btConeTwistConstraint>(a.Bt(), b.Bt(), frameA, frameB);
        cone->setLimit(swing_ * DegToRad, swing_ * DegToRad, twist_ * DegToRad, 1.0f, LimitBias);
        constraint_ = std::move(cone);
    }
}

void RigidBodyJoint::PrepareStep() {
    RigidBody* a = other_.Get();
    RigidBody* b = body_.Get();
    const bool wanted = a && b && a->InWorld() && b->InWorld() && a->IsActiveAndEnabled() && b->IsActiveAndEnabled() &&
                        (!a->IsKinematic() || !b->IsKinematic());
    if (!wanted) {
        Remove();
        return;
    }
    if (inWorld_) return;
    Build();
    World::Current().System<PhysicsWorld>().AddConstraint(*constraint_, true);
    inWorld_ = true;
}

void RigidBodyJoint::Remove() {
    if (!inWorld_) return;
    inWorld_ = false;
    if (auto* physics = World::Current().FindSystem<PhysicsWorld>()) physics->RemoveConstraint(*constraint_);
}

}  // namespace Engine
