#pragma once
#include "engine/math/Vector3.h"

namespace Engine {
class SceneObject;
}

namespace KorVane::Combat::Projectiles {

class Projectile;

// What a projectile and its impact effects read of the weapon that fired them, and where
// they report their hits. The weapons implement it.
class IProjectileWeapon {
public:
    virtual ~IProjectileWeapon() = default;
    // The full-damage distance, squared.
    virtual float SqrAttackDistance() const = 0;
    virtual bool UsesModifiers() const = 0;
    virtual float ModifiedDamage() const = 0;
    virtual float ModifiedDamageRadius() const = 0;
    virtual float ModifiedExplosionForce() const = 0;
    virtual void ProjectileHit(Projectile& projectile, Engine::Vector3 hitPoint, Engine::SceneObject* hitObject,
                               bool isExplosion) = 0;
};

// An impact effect that takes its damage, radius and force from the weapon (explosions).
class IWeaponModifiable {
public:
    virtual ~IWeaponModifiable() = default;
    virtual void ApplyModifiers(IProjectileWeapon& weapon) = 0;
};

}  // namespace KorVane::Combat::Projectiles
