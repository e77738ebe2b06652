#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidBody.h"

class btTypedConstraint;

namespace Engine {

enum class JointKind : uint8_t { ConeTwist = 0, Hinge = 1 };

// Joins the rigid body on its object to a body above it in the hierarchy (the nearest one
// unless ConnectedBody names another ancestor's), at `Anchor` in the object's local space.
// Cone-twist: the part may swing `SwingLimit` degrees away from `Axis` and twist
// `TwistLimit` degrees about it. Hinge: it turns about `Axis` between `LowLimit` and
// `HighLimit` degrees. Limits count from the placement the two objects have when the joint
// is first enabled. The joint acts during the frame's fixed steps while at least one of the
// bodies is simulated (not kinematic); the two joined bodies never collide with each other.
class RigidBodyJoint : public Component {
    BRAKMOR_REFLECTED(RigidBodyJoint, Component)
public:
    RigidBodyJoint();
    ~RigidBodyJoint() override;

    JointKind Kind() const { return kind_; }
    void SetConeTwist(Vector3 axis, float swingDegrees, float twistDegrees);
    void SetHinge(Vector3 axis, float lowDegrees, float highDegrees);
    void SetAnchor(Vector3 anchor) { anchor_ = anchor; }
    void SetConnectedBody(RigidBody* body) { connected_ = body; }
    float SwingLimit() const { return swing_; }
    float TwistLimit() const { return twist_; }
    float LowLimit() const { return low_; }
    float HighLimit() const { return high_; }
    Vector3 Axis() const { return axis_; }
    // The bodies it joins once enabled; null before or when it has no valid pair.
    RigidBody* Body() const;
    RigidBody* ConnectedBody() const;
    // Whether the constraint is part of the current step.
    bool Active() const { return inWorld_; }

    void OnEnable() override;
    void OnDisable() override;

    // ---- used by RigidBodyJointSystem ----
    // Adds the constraint to the world for this step when both bodies are there and one is
    // simulated; takes it out otherwise.
    void PrepareStep();
    void Remove();

private:
    bool Resolve();
    void Build();

    Ref<RigidBody> connected_;
    JointKind kind_ = JointKind::ConeTwist;
    Vector3 anchor_;
    Vector3 axis_ = Vector3::Up();
    float swing_ = 45;
    float twist_ = 20;
    float low_ = 0;
    float high_ = 90;

    Ref<RigidBody> body_, other_;
    bool resolved_ = false;
    // The anchor relative to each object's node and the object's rotation relative to the
    // connected one, taken when first enabled.
    Vector3 anchorInA_, anchorInB_;
    Quaternion restInA_;
    std::unique_ptr<btTypedConstraint> constraint_;
    bool inWorld_ = false;
    bool registered_ = false;
};

}  // namespace Engine
