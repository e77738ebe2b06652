/*
 * Declares the gun component that the rest of the weapon code reads and drives. Settings are
 * public fields, while the running state (heat, waits, magazine, chosen muzzle) is protected and
 * reached through getters. Projectiles see the weapon through IProjectileWeapon: they read the
 * modifiers and report their hits back. WeaponAttributeModifier raises or lowers the float
 * settings by field name, and WeaponSelectButton draws Name, Icon, the temperature and the hot
 * flag. The firing, aiming and reload methods are virtual, so a derived weapon can replace single
 * steps.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "framework/Combat/Projectiles/IProjectileWeapon.h"
#include "framework/Combat/Weapons/WeaponFireMode.h"

namespace Engine {
class AudioSource;
}
namespace KorVane::CameraUtils {
class CameraShakePreset;
}
namespace KorVane::Combat::Projectiles {
class Projectile;
}

namespace KorVane::Combat::Weapons {

class Explosion;

// A gun: fires projectiles from its muzzles in a random cone given by its accuracy, heats up
// with every shot and must cool down when overheated, keeps a magazine and a shooting
// interval, and offers aiming services (facing test, aim lead, line-of-sight probes).
class Weapon : public Engine::Component, public Projectiles::IProjectileWeapon {
    BRAKMOR_REFLECTED(Weapon, Engine::Component)

public:
    static constexpr float LOW_ANGLE_DIFFERENCE = 3;
    static constexpr float HEAT_VALUE_PITCH_INCREASE_STARTING_HEAT = 70;
    static constexpr float HEAT_VALUE_PITCH_INCREASE_RATE = 3;
    // Top of the heat scale. WeaponSelectButton multiplies the temperature by 0.01, so 100 fills
    // its cooldown mask exactly; a new maximum needs a new factor there.
    static constexpr float MAX_HEAT = 100;
    // Starting value of projectileVelocity_, so fast that flight time hardly counts: 12 units at
    // this speed take 12 / 99999, about 0.00012.
    static constexpr float NO_PROJECTILE_VELOCITY = 99999;
    static constexpr int UNLIMITED_MAG_SIZE = 999'999'999;

    std::string Name;
    Engine::AssetRef<Engine::Sprite> Icon;
    // The template that shots are built from, not a live projectile. Inside this class the plain
    // name means this field, so the type is written Projectiles::Projectile.
    Engine::TemplateRef Projectile;
    // A WeaponAttributeModifier can change this and the other float settings by name. It checks
    // that the type is exactly float, so turning one into a double or an int makes its upgrade do
    // nothing, without an error.
    float Accuracy = 95;
    float ShootingInterval = 0.5f;
    float HeatValue = 8;
    float CooldownWaitTime = 1;
    float CooldownRate = 30;
    float HotWaitTime = 2.5f;
    float HotCooldownRate = 60;
    // Zero or less means no magazine limit, see HasMagazineLimit(). As an int it is out of reach
    // of WeaponAttributeModifier.
    int MagSize = 0;
    Engine::AssetRef<Engine::AudioClip> ShootingSound;
    bool IncreasePitchWithHeatValue = false;
    Engine::TemplateRef MuzzleFlash;
    // Muzzle points; forward is the firing direction.
    std::vector<Engine::Ref<Engine::SceneObject>> MuzzlePositions;
    WeaponFireMode FireMode = WeaponFireMode::Sequence;
    Engine::AssetRef<CameraUtils::CameraShakePreset> CameraShakeOnWeaponFire;
    float AttackDistance = 12;
    bool HideProjectileWhenFiring = true;
    // Given to its projectiles, sub-projectiles and explosions when UseModifiers is set.
    bool UseModifiers = false;
    // The three modifiers are returned as they are even when UseModifiers is off, so a reader has
    // to ask UsesModifiers() first.
    float DamageModifier = 0;
    float DamageRadiusModifier = 0;
    float ExplosionForceModifier = 0;

    Engine::Event<> OnAfterShootingWait;
    Engine::Event<> OnWeaponCooledDown;
    Engine::Event<> OnMagEmpty;
    Engine::Event<Projectiles::Projectile&, Engine::Vector3, Engine::SceneObject*, bool> OnProjectileHit;
    Engine::Event<Explosion&, Engine::Vector3> OnExplosionIgnited;

    float WeaponTemperature() const { return weaponTemperature_; }
    bool IsWeaponHot() const { return weaponHot_; }
    // True for a count of exactly 0, which is also the value magSize_ has before it is first set,
    // whatever MagSize says.
    bool IsMagEmpty() const { return magSize_ == 0; }
    int CartridgesLeft() const { return magSize_; }
    float ShootingWait() const { return shootingWait_; }
    float CooldownWait() const { return cooldownWait_; }
    float ProjectileVelocity() const { return projectileVelocity_; }
    bool ProjectileIsRocket() const { return projectileIsRocket_; }
    int SelectedMuzzle() const { return selectedMuzzle_; }
    Engine::Vector3 CurrentDirection() const { return currentDirection_; }
    Engine::Vector3 TargetDirection() const { return targetDirection_; }

    // IProjectileWeapon
    float SqrAttackDistance() const override { return sqrAttackDistance_; }
    bool UsesModifiers() const override { return UseModifiers; }
    float ModifiedDamage() const override { return DamageModifier; }
    float ModifiedDamageRadius() const override { return DamageRadiusModifier; }
    float ModifiedExplosionForce() const override { return ExplosionForceModifier; }
    void ProjectileHit(Projectiles::Projectile& projectile, Engine::Vector3 hitPoint, Engine::SceneObject* hitObject,
                       bool isExplosion) override;

    virtual bool CanShoot() const;
    virtual Engine::SceneNode& GetNextMuzzlePosition();
    // The projectile fired (none without a template or with an empty magazine).
    virtual Projectiles::Projectile* FireProjectile(Engine::SceneNode& muzzle);
    virtual void ForceShoot();
    // Shoot, Reload and IsInLineOfSight are overload sets. A derived class that overrides one
    // overload hides the others of that name unless it adds a using declaration.
    virtual bool Shoot();
    virtual bool Shoot(Engine::Vector3 target);
    virtual void LookAt(Engine::Vector3 target);
    virtual bool IsFacingTarget(Engine::Vector3 target);

    // Line of sight from the mean muzzle point; `blocker` is what the ray met first (none
    // when nothing), visible exactly when that is the target.
    virtual bool IsInLineOfSight(const Engine::SceneObject& target, Engine::Bounds bounds,
                                 std::uint32_t occlusionLayers, Engine::SceneObject*& blocker,
                                 Engine::Vector3& bestLocalAttackPosition);
    virtual bool IsInLineOfSight(const Engine::SceneObject& target, Engine::Vector3 targetPosition,
                                 std::uint32_t occlusionLayers, Engine::SceneObject*& blocker);
    virtual bool IsInLineOfSight(const Engine::SceneObject& target, const Engine::SceneNode& targetNode,
                                 std::uint32_t occlusionLayers, Engine::SceneObject*& blocker);
    virtual bool IsInLineOfSight(const Engine::SceneObject& target, std::uint32_t occlusionLayers,
                                 Engine::SceneObject*& blocker);
    virtual bool IsInLineOfSight(const Engine::SceneObject& target, Engine::Vector3 targetPosition,
                                 std::uint32_t occlusionLayers);
    virtual bool IsInLineOfSight(const Engine::SceneObject& target, const Engine::SceneNode& targetNode,
                                 std::uint32_t occlusionLayers);
    virtual bool IsInLineOfSight(const Engine::SceneObject& target, std::uint32_t occlusionLayers);

    virtual Engine::Vector3 GetAvgMuzzleWorldPosition() const;
    virtual void PlayShootingSound();
    virtual void PlayShootingAnimations(Engine::Vector3 projectilePosition, Engine::Quaternion projectileRotation);
    virtual void Reload();
    virtual void Reload(int newMagSize);
    virtual void DropWeapon();
    virtual void CollectWeapon(Engine::SceneNode& weaponHolder);
    virtual float CalculateTravelTimeToTarget(Engine::Vector3 target) const;
    virtual Engine::Vector3 CalculateTargetAimPosition(Engine::Vector3 target, Engine::Vector3 targetVelocity) const;
    virtual void ExplosionIgnited(Explosion& explosion, Engine::Vector3 worldPosition);
    // The three hooks with empty bodies do nothing here, so an override has no base work to call.
    virtual void WeaponCooledDown() {}
    virtual void OnWeaponUnselectByPlayer() {}
    virtual void OnWeaponSelectedByPlayer() {}

    void OnCreate() override;
    void OnUpdate() override;

protected:
    // The first muzzle's node, else the weapon's own.
    const Engine::SceneNode& FirstMuzzle() const;
    // Tests the setting MagSize, not the count magSize_: a limited weapon that has run dry still
    // has a limit.
    bool HasMagazineLimit() const { return MagSize > 0; }

    Engine::Vector3 currentDirection_;
    Engine::Vector3 targetDirection_;
    Engine::Vector3 localAvgMuzzlePosition_;
    float projectileVelocity_ = NO_PROJECTILE_VELOCITY;
    Engine::Ref<Engine::AudioSource> audioSource_;
    int selectedMuzzle_ = 0;
    float shootingWait_ = 0;
    float weaponTemperature_ = 0;
    bool weaponHot_ = false;
    float cooldownWait_ = 0;
    // Cartridges left now, as opposed to MagSize, the configured size.
    int magSize_ = 0;
    // Matches the default AttackDistance: 12 * 12 = 144.
    float sqrAttackDistance_ = 144;
    bool projectileIsRocket_ = false;
};

}  // namespace KorVane::Combat::Weapons
