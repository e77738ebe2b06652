#pragma once
#include "framework/Combat/Projectiles/Projectile.h"

namespace KorVane::Combat::Projectiles {

// A projectile whose damage falls off linearly with the distance flown beyond its weapon's
// attack distance, reaching 0 at its range. Without a weapon it always does full damage.
class Bullet : public Projectile {
    BRAKMOR_REFLECTED(Bullet, Projectile)

public:
    // The damage the bullet would do now.
    float DamageAtCurrentDistance() const;
    Health::Health* CauseDamage(Engine::SceneObject& other) override;
};

}  // namespace KorVane::Combat::Projectiles
