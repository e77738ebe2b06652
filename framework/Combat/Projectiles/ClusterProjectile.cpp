/*
 * Bursts into sub-projectiles at the moment of removal, whatever caused it. A trigger zone ahead
 * of the projectile detects scenery early, and its hit goes through the same removal path as a
 * normal impact or an expired lifetime. The spray is therefore launched in the DestroyMe override
 * and nowhere else.
 */
#include "framework/Combat/Projectiles/ClusterProjectile.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "framework/Combat/Health/EffectSpawner.h"
#include "framework/Helpers/Constants.h"
#include "framework/Helpers/Extensions/LayerMaskExtensions.h"

namespace KorVane::Combat::Projectiles {

BRAKMOR_REFLECT(ClusterProjectile) {
    type.Field("ClusterProjectiles", &ClusterProjectile::ClusterProjectiles);
    type.Field("ClusterProjectileCount", &ClusterProjectile::ClusterProjectileCount);
    type.Field("ClusterAngle", &ClusterProjectile::ClusterAngle);
    type.Field("TriggerZone", &ClusterProjectile::TriggerZone);
    type.Method("DestroyMe", &ClusterProjectile::DestroyMe);
}

void ClusterProjectile::OnCreate() {
    Projectile::OnCreate();
    if (TriggerZone) defaultTriggerDistance_ = TriggerZone->Centre().z;
}

void ClusterProjectile::OnSpawned() {
    Projectile::OnSpawned();
    Engine::SphereCollider* zone = TriggerZone.Get();
    if (!zone) return;
    // Looks ahead for an obstacle and pulls the zone in to half its distance. With a default
    // centre at 10 and a radius of 2 the ray is 18 long; an obstacle at 8 puts the centre at 4,
    // and no obstacle restores 10, which also undoes the change from an earlier flight.
    const float d = defaultTriggerDistance_;
    Engine::RaycastHit hit;
    const bool found = Engine::World::Current().System<Engine::PhysicsWorld>().Raycast(
        Node().Position(), Node().Forward(), hit,
        Engine::QueryFilter{HitLayerMask, Engine::QueryTriggers::Ignore, (d + zone->Radius()) * 1.5f});
    zone->SetCentre({0, 0, found ? hit.distance * 0.5f : d});
}

// Replaces the base test, so HitLayerMask and the shooter check play no part for triggers; only
// the layer of the touched object counts.
bool ClusterProjectile::AcceptsTrigger(const Engine::Collider& other) const {
    return !hit_ && Mode != Health::AttackMode::Collider &&
           LayerMaskExtensions::Contains(static_cast<std::uint32_t>(Helpers::Constants::STATICFRAG_LAYER),
                                         other.Owner().Layer());
}

// Touching the zone is not a direct hit: no damage, push or weapon report follows, and the
// projectile's own position serves as the hit point.
void ClusterProjectile::OnTriggerBegin(Engine::Collider& other) {
    if (!AcceptsTrigger(other)) return;
    hit_ = true;
    hitPoint_ = Node().Position();
    PlayImpactSound();
    PlayImpactAnimations();
    ScheduleRemoval();
    OnCollision.Invoke();
}

// The sub-projectiles go out before the base call because they read this object's position,
// rotation and weapon. An inactive instance launches nothing.
void ClusterProjectile::DestroyMe() {
    if (Owner().IsDestroyed() || !Owner().ActiveInHierarchy()) return;
    for (int i = 0; i < ClusterProjectileCount; ++i) LaunchClusterProjectile();
    Projectile::DestroyMe();
}

Projectile* ClusterProjectile::LaunchClusterProjectile() {
    // The random point scales ClusterAngle into yaw and pitch: (0.5, -0.2) with an angle of 90
    // turns the shot by 45 and -18 degrees.
    const Engine::Vector2 r = Engine::Random::InsideUnitCircle();
    const Engine::Quaternion rotation = Node().Rotation() *
                                        Engine::Quaternion::AngleAxis(r.x * ClusterAngle, Engine::Vector3::Up()) *
                                        Engine::Quaternion::AngleAxis(r.y * ClusterAngle, Engine::Vector3::Right());
    Engine::SceneObject* spawned = Health::EffectSpawner::Spawn(ClusterProjectiles, Node().Position(), rotation);
    Projectile* sub = spawned ? spawned->GetComponent<Projectile>() : nullptr;
    if (!sub) return nullptr;
    // These values must be set after the spawn, since Projectile::OnSpawned clears Weapon and
    // restores the template's damage, radius and force.
    sub->Weapon = Weapon;
    if (IProjectileWeapon* weapon = Weapon.Get(); weapon && weapon->UsesModifiers()) {
        sub->Damage = weapon->ModifiedDamage();
        if (weapon->ModifiedDamageRadius() >= MIN_EXPLOSION_RADIUS) sub->DamageRadius = weapon->ModifiedDamageRadius();
        sub->ExplosionForce = weapon->ModifiedExplosionForce();
    }
    return sub;
}

}  // namespace KorVane::Combat::Projectiles
