#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

// The rigid bodies and colliders on the bones under `RootBone` (joined by RigidBodyJoints).
// While the character is animated its bodies are kinematic and follow the bones; Simulate
// hands the bones to physics, Freeze makes the bodies kinematic again so that they keep the
// pose they fell into. With SimulateOnStart it falls at its first frame, pushed by StartImpulse.
// A simulated ragdoll whose bodies have stayed in place for a second is put to sleep: limbs
// resting against their joint limits and the ground otherwise keep trembling in the solver.
class Ragdoll : public Component {
    BRAKMOR_REFLECTED(Ragdoll, Component)
public:
    void SetRootBone(SceneObject* root);
    // The live ones, gathered below RootBone when first asked for.
    std::vector<RigidBody*> Bodies();
    std::vector<Collider*> Colliders();

    // Bodies simulated and colliders on; the animator, the rig builder and the colliders on
    // the ragdoll's own object (the living body's) are switched off.
    void Simulate();
    // Bodies kinematic where they lie.
    void Freeze() { SetKinematic(true); }
    void SetKinematic(bool kinematic);
    void SetCollidersEnabled(bool enabled);
    // An impulse (kg m/s) on every body, each scaled by its share of the total mass.
    void AddImpulse(Vector3 impulse);
    bool IsSimulated() const { return simulated_; }
    // Every simulated body has come to rest.
    bool IsAsleep();

    void OnStart() override;
    void OnFixedStep() override;

private:
    void Collect();
    void Settle();

    Ref<SceneObject> rootBone_;
    bool simulateOnStart_ = false;
    Vector3 startImpulse_;

    bool collected_ = false;
    bool simulated_ = false;
    std::vector<Ref<RigidBody>> bodies_;
    std::vector<Ref<Collider>> colliders_;
    // Where the bodies were when they last moved noticeably, and for how long since.
    std::vector<Vector3> restPositions_;
    std::vector<Quaternion> restRotations_;
    float stillFor_ = 0;
};

}  // namespace Engine
