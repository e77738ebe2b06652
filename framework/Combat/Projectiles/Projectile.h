#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "framework/Combat/Health/Attack.h"
#include "framework/Combat/Projectiles/IProjectileWeapon.h"

namespace Engine {
class RigidBody;
class TrailRenderer;
}  // namespace Engine
namespace KorVane::CameraUtils {
class CameraShakePreset;
}

namespace KorVane::Combat::Projectiles {

// An attack that flies on its rigid body from the pool: its collider wakes after a short
// flight, and its first accepted contact breaks fragments loose, pushes the body hit, damages
// it, shows the impact and reports the hit to its weapon. Removed at the hit (or a while
// after it) or when its lifetime runs out.
class Projectile : public Health::Attack {
    BRAKMOR_REFLECTED(Projectile, Health::Attack)

public:
    static constexpr float DEFAULT_VELOCITY = 25;

    // Set by the weapon after spawning; may be none.
    Engine::Ref<IProjectileWeapon> Weapon;

    float ExplosionForce = 0;
    float MaxLifeTime = 5;
    float Velocity = DEFAULT_VELOCITY;
    float LifeTimeAfterImpact = 0;
    std::vector<Engine::AssetRef<Engine::AudioClip>> ImpactSounds;
    Engine::TemplateRef ImpactEffect;
    bool AlignImpactEffectToRotation = true;
    Engine::AssetRef<CameraUtils::CameraShakePreset> CameraShakeOnImpact;
    bool CanActivateFragments = true;
    float TravelDistanceBeforeActivatingCollider = 0.1f;

    Engine::Event<> OnCollision;
    Engine::Event<Engine::Collider&> OnActivateFragment;

    Engine::RigidBody* Body() const { return rigidbody_.Get(); }
    Engine::Collider* MainCollider() const { return mainCollider_.Get(); }
    Engine::Vector3 WorldStartPosition() const { return worldStartPosition_; }
    bool IsExplosion() const { return isExplosion_; }

    virtual void ActivateFragment(Engine::Vector3 worldPosition, Engine::Collider& fragment);
    virtual void PushAway(Engine::Vector3 worldPosition, Engine::RigidBody* hitRigidbody, bool spin = false);
    virtual void PlayImpactSound();
    virtual void PlayImpactAnimations();
    virtual float GetAttackRange() const { return Velocity * MaxLifeTime; }
    virtual float CalculateTravelTimeToTarget(Engine::Vector3 target) const;
    // Back to the pool at once.
    virtual void DestroyMe();

    void OnCreate() override;
    void OnSpawned() override;
    void OnDespawned() override;
    void OnFixedStep() override;
    void OnTriggerBegin(Engine::Collider& other) override;
    void OnContactBegin(const Engine::Contact& collision) override;

protected:
    bool AcceptsTrigger(const Engine::Collider& other) const override;
    bool AcceptsCollision(const Engine::Contact& collision) const override;
    // Whether the object is (part of) the one whose weapon fired this projectile.
    bool FiredBy(const Engine::SceneObject& object) const;
    // The shared tail of both contacts: sound, effect, removal, events, report.
    void FinishHit(const Health::Health* damaged, const Health::ImpactProperties* impact,
                   Engine::SceneObject* hitObject);
    void ScheduleRemoval();

    Engine::Ref<Engine::RigidBody> rigidbody_;
    Engine::Ref<Engine::Collider> mainCollider_;
    Engine::Ref<Engine::TrailRenderer> trailRenderer_;
    Engine::Vector3 worldStartPosition_;
    bool useGravity_ = false;
    float sqrTravelDistanceBeforeActivatingCollider_ = 0;
    bool isExplosion_ = false;

private:
    // The template's values, given back at every spawn: a weapon's modifiers last one flight.
    float templateDamage_ = 0;
    float templateDamageRadius_ = 0;
    float templateExplosionForce_ = 0;
};

}  // namespace KorVane::Combat::Projectiles
