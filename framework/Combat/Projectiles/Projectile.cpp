/*
 * Flies a pooled projectile from spawn to impact or timeout. OnCreate records template values,
 * OnSpawned restores them and launches the body, and OnFixedStep arms the collider once the muzzle
 * is left behind. Trigger and contact events then run the same sequence: mark the hit, activate a
 * fragment, push, damage, and finish with effects, removal and the report to the weapon. The hit_
 * flag makes the first accepted event the only one handled, and whoever fires must set Weapon
 * after spawning.
 */
#include "framework/Combat/Projectiles/Projectile.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TrailRenderer.h"
#include "framework/CameraUtils/CameraShakePreset.h"
#include "framework/Combat/Fragments/FragmentActivator.h"
#include "framework/Combat/Health/EffectSpawner.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Combat/Health/ImpactProperties.h"
#include "framework/Combat/Projectiles/TemplateKinds.h"
#include "framework/Helpers/Constants.h"
#include "framework/Helpers/Extensions/AudioExtensions.h"
#include "framework/Helpers/Extensions/RigidbodyExtensions.h"

namespace KorVane::Combat::Projectiles {

using Health::AttackMode;
using Health::EffectSpawner;

BRAKMOR_REFLECT(Projectile) {
    type.Field("ExplosionForce", &Projectile::ExplosionForce);
    type.Field("MaxLifeTime", &Projectile::MaxLifeTime);
    type.Field("Velocity", &Projectile::Velocity);
    type.Field("LifeTimeAfterImpact", &Projectile::LifeTimeAfterImpact);
    type.Field("ImpactSounds", &Projectile::ImpactSounds);
    type.Field("ImpactEffect", &Projectile::ImpactEffect);
    type.Field("AlignImpactEffectToRotation", &Projectile::AlignImpactEffectToRotation);
    type.Field("CameraShakeOnImpact", &Projectile::CameraShakeOnImpact);
    type.Field("CanActivateFragments", &Projectile::CanActivateFragments);
    type.Field("TravelDistanceBeforeActivatingCollider", &Projectile::TravelDistanceBeforeActivatingCollider);
    type.Method("DestroyMe", &Projectile::DestroyMe);
}

void Projectile::OnCreate() {
    Attack::OnCreate();
    rigidbody_ = Owner().GetComponent<Engine::RigidBody>();
    // The template's gravity setting is kept because a contact can switch gravity on for the rest
    // of that flight.
    if (rigidbody_) useGravity_ = rigidbody_->UseGravity();
    mainCollider_ = Owner().GetComponent<Engine::Collider>();
    if (mainCollider_) mainCollider_->SetEnabled(false);
    trailRenderer_ = Owner().GetComponent<Engine::TrailRenderer>();
    sqrTravelDistanceBeforeActivatingCollider_ =
        TravelDistanceBeforeActivatingCollider * TravelDistanceBeforeActivatingCollider;
    // Decided once from the template's root component, so a hit can be reported to the weapon as
    // an explosion without inspecting the spawned effect.
    isExplosion_ = ImpactEffect.target && TemplateKinds::FindRootComponent(*ImpactEffect.target, "Explosion");
    // Weapon modifiers overwrite these three on a live instance; the copies let the next spawn
    // start from the template again.
    templateDamage_ = Damage;
    templateDamageRadius_ = DamageRadius;
    templateExplosionForce_ = ExplosionForce;
}

// Undoes what the previous flight left behind. Clearing Weapon here means a shot that is not given
// a new one has no shooter to spare and nobody to report to.
void Projectile::OnSpawned() {
    Attack::OnSpawned();
    Damage = templateDamage_;
    DamageRadius = templateDamageRadius_;
    ExplosionForce = templateExplosionForce_;
    Weapon.Reset();
    if (Engine::RigidBody* body = rigidbody_.Get()) {
        body->SetUseGravity(useGravity_);
        body->SetVelocity(Node().Forward() * Velocity);
    }
    worldStartPosition_ = Node().Position();
    Schedule("DestroyMe", MaxLifeTime);
}

// Prepares the instance for reuse: a leftover velocity, trail or timer would otherwise carry over
// into the next flight, and an enabled collider would skip the travel distance before arming.
void Projectile::OnDespawned() {
    if (Engine::RigidBody* body = rigidbody_.Get()) {
        body->SetVelocity(Engine::Vector3::Zero());
        body->SetAngularVelocity(Engine::Vector3::Zero());
    }
    if (mainCollider_) mainCollider_->SetEnabled(false);
    if (trailRenderer_) trailRenderer_->Clear();
    CancelAllScheduled();
    Attack::OnDespawned();
}

// Compares squared distances to avoid a root: a setting of 2 arms the collider once the squared
// distance exceeds 4. Under gravity the body is also turned along its path; below a speed of
// 0.0001 there is no usable direction, so the rotation stays.
void Projectile::OnFixedStep() {
    Engine::Collider* collider = mainCollider_.Get();
    if (collider && !collider->Enabled() &&
        (Node().Position() - worldStartPosition_).SqrMagnitude() > sqrTravelDistanceBeforeActivatingCollider_)
        collider->SetEnabled(true);
    Engine::RigidBody* body = rigidbody_.Get();
    if (body && body->UseGravity()) {
        const Engine::Vector3 v = body->Velocity();
        if (v.SqrMagnitude() > 1e-8f) body->SetRotation(Engine::Quaternion::LookRotation(v));
    }
}

// Climbs from the weapon to the shooter, then from the hit object upwards looking for that same
// node. For a gun held in the hand of a character with Health, a hit on the character's leg is
// refused too. Without a weapon, or with no Health above it, the answer is false.
bool Projectile::FiredBy(const Engine::SceneObject& object) const {
    const auto* weapon = dynamic_cast<const Engine::Component*>(Weapon.Get());
    if (!weapon) return false;
    // The shooter: the nearest object at or above the weapon that can take damage.
    const Engine::SceneNode* shooter = &weapon->Node();
    while (shooter && !shooter->Owner().GetComponent<Health::Health>()) shooter = shooter->Parent();
    if (!shooter) return false;
    for (const Engine::SceneNode* n = &object.Node(); n; n = n->Parent())
        if (n == shooter) return true;
    return false;
}

// A shot leaves its muzzle inside the shooter's own collider more often than not: it never hits
// the one who fired it.
bool Projectile::AcceptsTrigger(const Engine::Collider& other) const {
    return !hit_ && Mode != AttackMode::Collider && LayerInMask(other.Owner()) && !FiredBy(other.Owner());
}

// Mirrors AcceptsTrigger with the opposite mode excluded, so a mode that is neither Trigger nor
// Collider accepts both kinds of event and the earlier one wins.
bool Projectile::AcceptsCollision(const Engine::Contact& collision) const {
    return !hit_ && Mode != AttackMode::Trigger && LayerInMask(collision.Object()) && !FiredBy(collision.Object());
}

// Assumes a straight flight at launch speed: 30 units at Velocity 60 take 0.5 s. Gravity is
// ignored, and Velocity must not be 0.
float Projectile::CalculateTravelTimeToTarget(Engine::Vector3 target) const {
    return Engine::Vector3::Distance(Node().Position(), target) / Velocity;
}

// Timers reach this method by name, so the registered name and the strings given to Schedule have
// to change together.
void Projectile::DestroyMe() {
    if (Owner().IsDestroyed()) return;
    EffectSpawner::Despawn(Owner());
}

void Projectile::ActivateFragment(Engine::Vector3, Engine::Collider& fragment) {
    Fragments::FragmentsStorage* storage = Fragments::FragmentActivator::StorageFor(fragment);
    Fragments::FragmentActivator::Activate(fragment, storage, Fragments::FragmentActivator::StorageNode(storage));
    OnActivateFragment.Invoke(fragment);
}

// Picks a force between 65 and 100 percent of ExplosionForce, so 200 gives 130 to 200. Missing and
// kinematic bodies are skipped, and Damage is passed along only when spin is asked for.
void Projectile::PushAway(Engine::Vector3 worldPosition, Engine::RigidBody* hitRigidbody, bool spin) {
    if (!hitRigidbody || hitRigidbody->IsKinematic()) return;
    const float force = Engine::Random::Range(0.65f * ExplosionForce, ExplosionForce);
    RigidbodyExtensions::AddExplosionForce(*hitRigidbody, force, worldPosition, DamageRadius, 0.2f,
                                           Engine::ForceMode::Impulse, spin ? Damage : 0.0f);
}

void Projectile::PlayImpactSound() { AudioExtensions::PlayClipAtPosition(ImpactSounds, hitPoint_); }

// The camera shake is centred on the projectile, the effect on the hit point. Weapon modifiers
// reach the effect only if it was spawned, the weapon uses them and the effect implements
// IWeaponModifiable.
void Projectile::PlayImpactAnimations() {
    if (CameraShakeOnImpact) CameraShakeOnImpact->Shake(Node().Position());
    if (!ImpactEffect) return;
    const Engine::Quaternion rotation =
        AlignImpactEffectToRotation ? Node().Rotation() : Engine::Quaternion::Identity();
    Engine::SceneObject* effect = EffectSpawner::Spawn(ImpactEffect, hitPoint_, rotation);
    IProjectileWeapon* weapon = Weapon.Get();
    if (effect && weapon && weapon->UsesModifiers())
        if (auto* modifiable = effect->GetComponent<IWeaponModifiable>()) modifiable->ApplyModifiers(*weapon);
}

// A LifeTimeAfterImpact of 0 or less removes the projectile within this call, so code that runs
// afterwards may be dealing with a despawned instance.
void Projectile::ScheduleRemoval() {
    if (LifeTimeAfterImpact > 0)
        Schedule("DestroyMe", LifeTimeAfterImpact);
    else
        DestroyMe();
}

// Either the damaged health or the impact properties can silence the projectile's sound, but only
// the impact properties can suppress its effect. The weapon reference is copied before removal
// because a respawn would clear the member while listeners run.
void Projectile::FinishHit(const Health::Health* damaged, const Health::ImpactProperties* impact,
                           Engine::SceneObject* hitObject) {
    if (!(damaged && damaged->UseOwnSounds) && !(impact && impact->UseOwnSounds)) PlayImpactSound();
    if (!(impact && impact->UseOwnAnimation)) PlayImpactAnimations();
    // The weapon is told after the projectile went back to the pool; it reads the values.
    Engine::Ref<IProjectileWeapon> weapon = Weapon;
    ScheduleRemoval();
    OnCollision.Invoke();
    if (IProjectileWeapon* w = weapon.Get()) w->ProjectileHit(*this, hitPoint_, hitObject, isExplosion_);
}

void Projectile::OnTriggerBegin(Engine::Collider& other) {
    if (!AcceptsTrigger(other)) return;
    // Set before anything else so that an event raised by the push or the damage cannot start a
    // second hit.
    hit_ = true;
    hitPoint_ = other.ClosestPointOnBounds(Node().Position());
    Engine::Ref<Engine::SceneObject> hitObject = &other.Owner();
    if (CanActivateFragments && other.Owner().Layer() == Helpers::Constants::FRAGMENTS_LAYER)
        ActivateFragment(hitPoint_, other);
    // The body is looked up after the fragment activation, so the push acts on whatever body the
    // collider has by then.
    PushAway(hitPoint_, other.AttachedRigidBody());
    const Health::Health* damaged = DamageColliderOwner(other);
    Health::ImpactProperties* impact = TryGetImpactProperties(other);
    if (impact) impact->HandleImpact(hitPoint_, Node().Rotation());
    FinishHit(damaged, impact, hitObject.Get());
}

void Projectile::OnContactBegin(const Engine::Contact& collision) {
    if (!AcceptsCollision(collision)) return;
    hit_ = true;
    // A projectile that lingers after impact drops instead of floating; OnSpawned puts the
    // template's gravity setting back.
    if (LifeTimeAfterImpact > 0)
        if (Engine::RigidBody* body = rigidbody_.Get()) body->SetUseGravity(true);
    // Uses the first contact point, or the projectile's own position when the contact carries
    // none.
    hitPoint_ = collision.pointCount > 0 ? collision.Point(0).point : Node().Position();
    Engine::Ref<Engine::SceneObject> hitObject = &collision.Object();
    if (CanActivateFragments && collision.Object().Layer() == Helpers::Constants::FRAGMENTS_LAYER && collision.collider)
        ActivateFragment(hitPoint_, *collision.collider);
    // Falls back to the collider's attached body when the contact names none; PushAway accepts
    // null if that fails too.
    Engine::RigidBody* pushed = collision.body;
    if (!pushed && collision.collider) pushed = collision.collider->AttachedRigidBody();
    PushAway(hitPoint_, pushed);
    const Health::Health* damaged = DamageContactOwner(collision);
    Health::ImpactProperties* impact = TryGetImpactProperties(collision);
    if (impact) impact->HandleImpact(hitPoint_, Node().Rotation());
    FinishHit(damaged, impact, hitObject.Get());
}

}  // namespace KorVane::Combat::Projectiles
