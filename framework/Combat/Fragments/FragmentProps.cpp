/*
 * Follows a loosened fragment from activation until it is frozen back into static scenery.
 * Activate stores the body, the storage and the starting position; the trigger callbacks track
 * ground contact; the check methods weigh these against speed and distance and call Freeze.
 * Freezing destroys the body, so the motion tests report false afterwards.
 */
#include "framework/Combat/Fragments/FragmentProps.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshFilter.h"
#include "framework/Combat/Fragments/FragmentsStorage.h"
#include "framework/Helpers/Constants.h"
#include "framework/Helpers/Extensions/MeshExtensions.h"

namespace KorVane::Combat::Fragments {

BRAKMOR_REFLECT(FragmentProps) {
    type.Field("MaterialType", &FragmentProps::MaterialType);
    type.Field("Mass", &FragmentProps::Mass);
}

void FragmentProps::OnCreate() {
    // Prepared pieces wait disabled; activation enables them.
    SetEnabled(false);
}

void FragmentProps::Activate(Engine::RigidBody& body, FragmentsStorage* storage) {
    rb_ = &body;
    fragStorage_ = storage;
    if (storage) storage->RegisterFragment(*this);
    // The distance moved is measured from here in the parent's space, so moving the object to
    // another parent later would distort it.
    initialLocalPosition_ = Node().LocalPosition();
    SetEnabled(true);
    // The random part gives pieces loosened at the same moment different times.
    timer_ = Engine::Time::TimeSinceLevelLoad() + Engine::Random::Range(0.5f, 2.0f);
}

// With unregister false the storage keeps its entry. Disabling does not remove it either, since
// OnDisable does nothing while the object is active.
void FragmentProps::Freeze(bool unregister) {
    if (Engine::RigidBody* body = rb_.Get()) Engine::World::Current().Destroy(*body);
    rb_.Reset();
    Owner().SetStatic(true);
    Owner().SetLayer(Helpers::Constants::STATIC_ENVIRONMENT_LAYER);
    SetEnabled(false);
    if (unregister)
        if (FragmentsStorage* storage = fragStorage_.Get()) storage->UnregisterFragment(*this);
}

bool FragmentProps::Sleeps() const { return rb_ && rb_->IsSleeping(); }

// Limits are squared, which saves the roots: 0.1 means a speed of about 0.32. Without a body the
// answer is false.
bool FragmentProps::IsSlow(float velocitySqr, float angularSqr) const {
    const Engine::RigidBody* body = rb_.Get();
    return body && body->Velocity().SqrMagnitude() < velocitySqr && body->AngularVelocity().SqrMagnitude() < angularSqr;
}

float FragmentProps::SqrDistanceMoved() const {
    return (Node().LocalPosition() - initialLocalPosition_).SqrMagnitude();
}

// Freezes regardless of ground contact, distance or performance level, and leaves the storage
// entry in place. A piece without a body returns false here, whereas CheckSleeping freezes it.
bool FragmentProps::CheckSleepingOrResting() {
    if (!Sleeps() && !IsSlow(0.1f, 0.5f)) return false;
    Freeze(false);
    return true;
}

bool FragmentProps::CheckSleeping(bool unregister) {
    if (!rb_) {
        Freeze(unregister);
        return true;
    }
    const FragmentsStorage* storage = fragStorage_.Get();
    // Without a storage the strictest level applies.
    const PerformanceLevel level = storage ? storage->CurrentPerformanceLevel() : PerformanceLevel::Perfect;
    const float velocity = storage ? storage->VelSqrMagTst() : 0.1f;
    const float angular = storage ? storage->AngSqrMagTst() : 0.5f;
    const bool resting = Sleeps() || IsSlow(velocity, angular);
    const float moved = SqrDistanceMoved();
    bool freeze = false;
    // Each better level is harder to satisfy. A slow but awake piece on the ground that has moved
    // far enough freezes at Good but not at Perfect; one resting without ground contact freezes
    // only at Poor or Low, and at Poor even if it never moved.
    switch (level) {
        case PerformanceLevel::Poor: freeze = resting; break;
        case PerformanceLevel::Low: freeze = resting && moved >= WARNING_MIN_SQR_DISTANCE_TO_FREEZE; break;
        case PerformanceLevel::Medium:
            freeze = hasContactWithGround_ && resting && moved >= WARNING_MIN_SQR_DISTANCE_TO_FREEZE;
            break;
        case PerformanceLevel::Good:
            freeze = hasContactWithGround_ && resting && moved >= NORMAL_MIN_SQR_DISTANCE_TO_FREEZE;
            break;
        case PerformanceLevel::Perfect:
            freeze = hasContactWithGround_ && Sleeps() && moved >= NORMAL_MIN_SQR_DISTANCE_TO_FREEZE;
            break;
    }
    if (freeze) Freeze(unregister);
    return freeze;
}

void FragmentProps::CalculateMassByVolume() {
    const auto* filter = Owner().GetComponent<Engine::MeshFilter>();
    // Without a mesh the configured mass stays as it is.
    if (!filter || !filter->SharedMesh) return;
    Mass = MeshExtensions::GetVolume(*filter->SharedMesh) * Helpers::PhysicsHelper::GetDensity(MaterialType);
}

void FragmentProps::OnDisable() {
    // Only a fragment whose object went inactive leaves its storage; a frozen one was removed.
    if (Owner().ActiveInHierarchy()) return;
    if (FragmentsStorage* storage = fragStorage_.Get()) storage->UnregisterFragment(*this);
}

bool FragmentProps::IsGround(const Engine::Collider& other) { return other.Owner().Layer() == GROUNDED_TRIGGER_LAYER; }

void FragmentProps::TouchGround() {
    hasContactWithGround_ = true;
    // Replaces the time set at activation, so the wait after touching ground is at most one
    // second.
    timer_ = Engine::Time::TimeSinceLevelLoad() + Engine::Random::Range(0.0f, 1.0f);
}

void FragmentProps::OnTriggerBegin(Engine::Collider& other) {
    if (IsGround(other)) TouchGround();
}

void FragmentProps::OnTriggerStay(Engine::Collider& other) {
    // Catches ground contact that OnTriggerBegin did not leave set, as when a piece leaves one of
    // two overlapping ground triggers and the end callback clears the flag. Testing the flag first
    // keeps the timer from being pushed back on each call.
    if (Enabled() && !hasContactWithGround_ && IsGround(other)) TouchGround();
}

void FragmentProps::OnTriggerEnd(Engine::Collider& other) {
    if (IsGround(other)) hasContactWithGround_ = false;
}

}  // namespace KorVane::Combat::Fragments
