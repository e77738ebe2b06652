/*
 * A trigger or collision passes the mode and layer filters, marks the attack as spent, damages the
 * object hit, then optionally explodes and finally plays the impact. Health is looked for on the
 * collider's own object first, then on its body's object, or up the hierarchy if there is no body.
 * Area damage goes through the collider buffer shared in PhysicsHelper, so the overlap query must
 * come directly before the buffer is read. The spent mark lasts until the pool spawns the attack
 * again.
 */
#include "framework/Combat/Health/Attack.h"

#include <algorithm>
#include <array>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Combat/Health/ImpactProperties.h"
#include "framework/Helpers/Extensions/LayerMaskExtensions.h"
#include "framework/Helpers/PhysicsHelper.h"

namespace KorVane::Combat::Health {

using Helpers::PhysicsHelper;

BRAKMOR_REFLECT(Attack) {
    type.Field("Damage", &Attack::Damage);
    type.Field("DamageRadius", &Attack::DamageRadius);
    type.Field("Mode", &Attack::Mode);
    type.Field("HitLayerMask", &Attack::HitLayerMask);
    type.Field("IgnoreImpactProperties", &Attack::IgnoreImpactProperties);
}

bool Attack::LayerInMask(const Engine::SceneObject& object) const {
    return LayerMaskExtensions::Contains(HitLayerMask, object.Layer());
}

// Once hit_ is set, later contacts are refused, so an attack overlapping several colliders handles
// only the first. Mode None passes neither this filter nor the collision one.
bool Attack::AcceptsTrigger(const Engine::Collider& other) const {
    return !hit_ && (Mode == AttackMode::Trigger || Mode == AttackMode::Both) && LayerInMask(other.Owner());
}

bool Attack::AcceptsCollision(const Engine::Contact& collision) const {
    return !hit_ && (Mode == AttackMode::Collider || Mode == AttackMode::Both) && LayerInMask(collision.Object());
}

// The Health is returned even if it refused the damage, for instance while invulnerable. Callers
// take a non-null result as "owner found" and stop searching, so a refused hit is not passed on to
// a parent.
Health* Attack::CauseDamage(Engine::SceneObject& other) {
    Health* health = other.GetComponent<Health>();
    if (health) health->ApplyDamage(Damage, this);
    return health;
}

Health* Attack::CauseExplosionDamage(Engine::SceneObject& other, Engine::Vector3 worldPosition) {
    Health* health = other.GetComponent<Health>();
    if (health) health->ApplyExplosionDamage(worldPosition, Damage, DamageRadius, this);
    return health;
}

namespace {
// A collider riding on no body is part of the nearest object above it that can take damage
// (a vehicle's or a structure's model under the object with its health).
Engine::SceneObject* DamageableAncestor(const Engine::SceneObject& object) {
    // Starts at the parent because callers have already tried the object itself.
    for (const Engine::SceneNode* n = object.Node().Parent(); n; n = n->Parent())
        if (n->Owner().GetComponent<Health>()) return &n->Owner();
    return nullptr;
}
}  // namespace

Health* Attack::DamageColliderOwner(Engine::Collider& other) {
    Health* health = CauseDamage(other.Owner());
    if (health) return health;
    // An attached body settles the search: if its object has no Health the result is null, and the
    // ancestors are not tried.
    if (Engine::RigidBody* body = other.AttachedRigidBody()) return CauseDamage(body->Owner());
    Engine::SceneObject* holder = DamageableAncestor(other.Owner());
    return holder ? CauseDamage(*holder) : nullptr;
}

Health* Attack::DamageContactOwner(const Engine::Contact& collision) {
    Health* health = CauseDamage(collision.Object());
    if (health) return health;
    if (collision.body) return CauseDamage(collision.body->Owner());
    Engine::SceneObject* holder = DamageableAncestor(collision.Object());
    return holder ? CauseDamage(*holder) : nullptr;
}

// Reads whatever the last query left in the shared buffer, so call it straight after the overlap.
// Each collider resolves its owner in the same order as a direct hit, but with damage that depends
// on distance.
void Attack::DamageCollidersInBuffer(Engine::Vector3 worldPosition, const Engine::Collider* directHit) {
    // Damage can run game code that queries physics again: work on a copy of the buffer.
    const int count = PhysicsHelper::NumColliders;
    std::array<Engine::Collider*, PhysicsHelper::MAX_COLLIDERS> colliders;
    std::copy_n(PhysicsHelper::Colliders.begin(), count, colliders.begin());
    for (int i = 0; i < count; ++i) {
        Engine::Collider* c = colliders[static_cast<size_t>(i)];
        // An earlier victim's handlers may have destroyed it (memory stays until the frame ends).
        if (c == directHit || c->IsDestroyed()) continue;
        if (CauseExplosionDamage(c->Owner(), worldPosition)) continue;
        if (Engine::RigidBody* body = c->AttachedRigidBody())
            CauseExplosionDamage(body->Owner(), worldPosition);
        else if (Engine::SceneObject* holder = DamageableAncestor(c->Owner()))
            CauseExplosionDamage(*holder, worldPosition);
    }
}

void Attack::Explode(Engine::Vector3 worldPosition, Engine::Collider* directHit) {
    // Also set here so that an explosion started without a contact uses up the attack.
    hit_ = true;
    PhysicsHelper::OverlapSphere(worldPosition, DamageRadius, HitLayerMask);
    DamageCollidersInBuffer(worldPosition, directHit);
}

// Unlike the search for Health, this one stops at the body's object and does not climb the
// hierarchy.
ImpactProperties* Attack::TryGetImpactProperties(Engine::Collider& other) {
    if (IgnoreImpactProperties) return nullptr;
    if (auto* p = other.Owner().GetComponent<ImpactProperties>()) return p;
    if (Engine::RigidBody* body = other.AttachedRigidBody()) return body->Owner().GetComponent<ImpactProperties>();
    return nullptr;
}

ImpactProperties* Attack::TryGetImpactProperties(const Engine::Contact& collision) {
    if (IgnoreImpactProperties) return nullptr;
    if (auto* p = collision.Object().GetComponent<ImpactProperties>()) return p;
    if (collision.body) return collision.body->Owner().GetComponent<ImpactProperties>();
    return nullptr;
}

void Attack::OnTriggerBegin(Engine::Collider& other) {
    if (!AcceptsTrigger(other)) return;
    // Set before any damage is dealt, because damage runs event handlers and a contact raised from
    // them must find the attack already spent.
    hit_ = true;
    hitPoint_ = other.ClosestPointOnBounds(Node().Position());
    DamageColliderOwner(other);
    // The comparison is strict, so the default radius of 0.5 deals direct damage only. The
    // collider just hit is passed along to be left out of the area damage.
    if (DamageRadius > MIN_DAMAGE_RADIUS) Explode(Node().Position(), &other);
    if (ImpactProperties* impact = TryGetImpactProperties(other)) impact->HandleImpact(hitPoint_, Node().Rotation());
}

void Attack::OnContactBegin(const Engine::Contact& collision) {
    if (!AcceptsCollision(collision)) return;
    hit_ = true;
    // A contact may carry no points; the attack's own position then stands in for the hit point.
    hitPoint_ = collision.pointCount > 0 ? collision.Point(0).point : Node().Position();
    DamageContactOwner(collision);
    if (DamageRadius > MIN_DAMAGE_RADIUS) Explode(Node().Position(), collision.collider);
    if (ImpactProperties* impact = TryGetImpactProperties(collision))
        impact->HandleImpact(hitPoint_, Node().Rotation());
}

}  // namespace KorVane::Combat::Health
