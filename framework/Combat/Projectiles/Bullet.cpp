/*
 * Computes damage from the distance flown and applies it to a health on the hit object itself.
 */
#include "framework/Combat/Projectiles/Bullet.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "framework/Combat/Health/Health.h"

namespace KorVane::Combat::Projectiles {

BRAKMOR_REFLECT(Bullet) {}

// With Damage 40, range 2 s * 100 = 200 and attack distance 50, a hit at 40 units does 40 and one
// at 100 does 40 * (1 - 100 / 200) = 20.
float Bullet::DamageAtCurrentDistance() const {
    const IProjectileWeapon* weapon = Weapon.Get();
    const float s = (worldStartPosition_ - Node().Position()).SqrMagnitude();
    if (!weapon || !(s > weapon->SqrAttackDistance())) return Damage;
    const float range = MaxLifeTime * Velocity;
    return range > 0 ? Damage * (1 - std::sqrt(s) / range) : 0.0f;
}

Health::Health* Bullet::CauseDamage(Engine::SceneObject& other) {
    Health::Health* health = other.GetComponent<Health::Health>();
    if (health) health->ApplyDamage(DamageAtCurrentDistance(), this);
    return health;
}

}  // namespace KorVane::Combat::Projectiles
