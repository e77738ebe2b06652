/*
 * Switches a character's bones between animation and physics and puts the fallen body to sleep
 * once it holds still. The bodies and colliders below the root bone are gathered lazily into weak
 * lists that the other methods read through Bodies and Colliders. Simulate marks the ragdoll as
 * simulated, and from then on each fixed step runs Settle, which compares the bodies with a
 * recorded pose and counts the time they stay near it.
 */
#include "engine/animation/Ragdoll.h"

#include "engine/animation/Animator.h"
#include "engine/animation/RigBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Engine {

BRAKMOR_REFLECT(Ragdoll) {
    type.Field("RootBone", &Ragdoll::rootBone_)
        .Field("SimulateOnStart", &Ragdoll::simulateOnStart_)
        .Field("StartImpulse", &Ragdoll::startImpulse_);
}

void Ragdoll::SetRootBone(SceneObject* root) {
    rootBone_ = root;
    // Only marks the lists stale; the next Bodies or Colliders call gathers them from the new
    // root.
    collected_ = false;
}

void Ragdoll::Collect() {
    // Set before the root is checked, so a missing root is warned about once and not on every
    // later call.
    collected_ = true;
    bodies_.clear();
    colliders_.clear();
    SceneObject* root = rootBone_.Get();
    if (!root) {
        Log::Warning("Ragdoll on '" + Owner().Name() + "': no RootBone; nothing to simulate");
        return;
    }
    std::vector<RigidBody*> bodies;
    std::vector<Collider*> colliders;
    root->GetComponentsInChildren(bodies, true);
    root->GetComponentsInChildren(colliders, true);
    bodies_.assign(bodies.begin(), bodies.end());
    colliders_.assign(colliders.begin(), colliders.end());
}

namespace {
// Drops references whose component is gone, so callers can use the pointers without a null check.
template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& refs) {
    std::vector<T*> out;
    for (const auto& r : refs)
        if (r) out.push_back(r.Get());
    return out;
}
}  // namespace

std::vector<RigidBody*> Ragdoll::Bodies() {
    if (!collected_) Collect();
    return Live(bodies_);
}

std::vector<Collider*> Ragdoll::Colliders() {
    if (!collected_) Collect();
    return Live(colliders_);
}

void Ragdoll::SetKinematic(bool kinematic) {
    for (RigidBody* b : Bodies()) b->SetKinematic(kinematic);
    simulated_ = !kinematic;
    stillFor_ = 0;
    // An empty list no longer matches the body count, which makes the next Settle record a fresh
    // pose.
    restPositions_.clear();
}

void Ragdoll::SetCollidersEnabled(bool enabled) {
    for (Collider* c : Colliders()) c->SetEnabled(enabled);
}

void Ragdoll::Simulate() {
    if (auto* animator = Owner().GetComponent<Animator>()) animator->SetEnabled(false);
    if (auto* rig = Owner().GetComponent<RigBuilder>()) rig->SetEnabled(false);
    std::vector<Collider*> own;
    Owner().GetComponents(own);
    // These go off before the bone colliders go on, so a collider found in both sets ends up
    // enabled.
    for (Collider* c : own) c->SetEnabled(false);
    SetCollidersEnabled(true);
    SetKinematic(false);
    for (RigidBody* b : Bodies()) b->WakeUp();
}

void Ragdoll::AddImpulse(Vector3 impulse) {
    const auto bodies = Bodies();
    float total = 0;
    for (RigidBody* b : bodies) total += b->Mass();
    if (total <= 0) return;
    // Shares by mass give every body the same change of velocity: 80 over masses 10 and 30 is
    // split into 20 and 60, 2 m/s each.
    for (RigidBody* b : bodies) b->AddForce(impulse * (b->Mass() / total), ForceMode::Impulse);
}

bool Ragdoll::IsAsleep() {
    // Kinematic bodies are passed over, so a frozen or empty ragdoll counts as asleep.
    for (RigidBody* b : Bodies())
        if (!b->IsKinematic() && !b->IsSleeping()) return false;
    return true;
}

namespace {
constexpr float SettleSeconds = 1;
constexpr float SettleDistance = 0.02f;  // metres
constexpr float SettleAngle = 8;         // degrees
}  // namespace

void Ragdoll::OnFixedStep() {
    if (simulated_) Settle();
}

void Ragdoll::Settle() {
    const auto bodies = Bodies();
    if (bodies.empty() || IsAsleep()) return;
    // The sizes differ on the first step after SetKinematic, and also when a body has been
    // destroyed since the pose was recorded.
    bool still = restPositions_.size() == bodies.size();
    for (size_t i = 0; still && i < bodies.size(); ++i) {
        const SceneNode& n = bodies[i]->Node();
        // Measured against the recorded pose, not the previous step, so a slow drift adds up and
        // restarts the count.
        still = Vector3::Distance(n.Position(), restPositions_[i]) < SettleDistance &&
                Quaternion::Angle(n.Rotation(), restRotations_[i]) < SettleAngle;
    }
    if (!still) {
        restPositions_.clear();
        restRotations_.clear();
        for (RigidBody* b : bodies) {
            restPositions_.push_back(b->Node().Position());
            restRotations_.push_back(b->Node().Rotation());
        }
        stillFor_ = 0;
        return;
    }
    stillFor_ += Time::FixedDeltaTime();
    if (stillFor_ < SettleSeconds) return;
    for (RigidBody* b : bodies) b->Sleep();
    // If something wakes the bodies, they must hold still for the full time again.
    stillFor_ = 0;
}

void Ragdoll::OnStart() {
    if (!simulateOnStart_) return;
    Simulate();
    if (startImpulse_.SqrMagnitude() > 0) AddImpulse(startImpulse_);
}

}  // namespace Engine
