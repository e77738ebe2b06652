#include "framework/Behaviour/Executable/ShootProjectile.h"

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/physics/RigidBody.h"
#include "framework/Combat/Health/EffectSpawner.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(ShootProjectile) {
    type.Field("Projectile", &ShootProjectile::Projectile)
        .Field("Velocity", &ShootProjectile::Velocity)
        .Field("Accuracy", &ShootProjectile::Accuracy);
}

void ShootProjectile::Activate() {
    if (!Projectile) return;
    const float halfAngle = (90.0f - 0.9f * static_cast<float>(Accuracy)) * 0.5f;
    const float r = Engine::Math::Tan(halfAngle * std::numbers::pi_v<float> / 180.0f);
    const Engine::Vector2 p = Engine::Random::InsideUnitCircle();
    const Engine::Vector3 local =
        Engine::Vector3::Forward() + Engine::Vector3::Right() * (p.x * r) + Engine::Vector3::Up() * (p.y * r);
    const Engine::Quaternion rotation = Node().Rotation() * Engine::Quaternion::LookRotation(local);
    // Through the pool, under the spawn parent like a weapon's shots: a projectile's spawn hook
    // starts its lifetime, restores its template damage and notes where it was fired. No weapon
    // fired it, so it reports its hit to none.
    Engine::SceneObject* shot = Combat::Health::EffectSpawner::Spawn(Projectile, Node().Position(), rotation);
    if (!shot) return;
    if (auto* body = shot->GetComponent<Engine::RigidBody>())
        body->SetVelocity(rotation * Engine::Vector3::Forward() * Velocity);
    else
        Engine::Log::Warning("ShootProjectile on '" + Name() + "': the projectile template has no rigid body");
    PlayAudioClip();
}

}  // namespace KorVane::Behaviour
