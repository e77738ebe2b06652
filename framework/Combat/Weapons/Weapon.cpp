/*
 * Runs the firing cycle of a weapon: Shoot asks CanShoot, then ForceShoot starts the waits and
 * sends one muzzle or all of them through FireProjectile. Each projectile adds heat and, with a
 * limited magazine, takes a cartridge, while OnUpdate counts down the waits and cools the weapon.
 * Overheating blocks Shoot until the temperature is back at zero, an empty magazine until Reload.
 * OnCreate derives the muzzle centre, projectile speed and rocket flag that aiming and muzzle
 * hiding use later.
 */
#include "framework/Combat/Weapons/Weapon.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "framework/CameraUtils/CameraShakePreset.h"
#include "framework/Combat/Health/EffectSpawner.h"
#include "framework/Combat/Projectiles/Projectile.h"
#include "framework/Combat/Projectiles/TemplateKinds.h"
#include "framework/Combat/Weapons/Explosion.h"
#include "framework/Gameplay/GameManager.h"

namespace KorVane::Combat::Weapons {

using Health::EffectSpawner;

BRAKMOR_REFLECT(Weapon) {
    type.Field("Name", &Weapon::Name);
    type.Field("Icon", &Weapon::Icon);
    type.Field("Projectile", &Weapon::Projectile);
    type.Field("Accuracy", &Weapon::Accuracy);
    type.Field("ShootingInterval", &Weapon::ShootingInterval);
    type.Field("HeatValue", &Weapon::HeatValue);
    type.Field("CooldownWaitTime", &Weapon::CooldownWaitTime);
    type.Field("CooldownRate", &Weapon::CooldownRate);
    type.Field("HotWaitTime", &Weapon::HotWaitTime);
    type.Field("HotCooldownRate", &Weapon::HotCooldownRate);
    type.Field("MagSize", &Weapon::MagSize);
    type.Field("ShootingSound", &Weapon::ShootingSound);
    type.Field("IncreasePitchWithHeatValue", &Weapon::IncreasePitchWithHeatValue);
    type.Field("MuzzleFlash", &Weapon::MuzzleFlash);
    type.Field("MuzzlePositions", &Weapon::MuzzlePositions);
    type.Field("FireMode", &Weapon::FireMode);
    type.Field("CameraShakeOnWeaponFire", &Weapon::CameraShakeOnWeaponFire);
    type.Field("AttackDistance", &Weapon::AttackDistance);
    type.Field("HideProjectileWhenFiring", &Weapon::HideProjectileWhenFiring);
    type.Field("UseModifiers", &Weapon::UseModifiers);
    type.Field("DamageModifier", &Weapon::DamageModifier);
    type.Field("DamageRadiusModifier", &Weapon::DamageRadiusModifier);
    type.Field("ExplosionForceModifier", &Weapon::ExplosionForceModifier);
    // The cast picks the overload without parameters; the bare name would be ambiguous with
    // Reload(int).
    type.Method("Reload", static_cast<void (Weapon::*)()>(&Weapon::Reload));
}

// Falls back to the weapon's own node when no muzzle is set, so callers get an origin and a
// direction without a null check.
const Engine::SceneNode& Weapon::FirstMuzzle() const {
    for (const auto& muzzle : MuzzlePositions)
        if (const Engine::SceneObject* m = muzzle.Get()) return m->Node();
    return Node();
}

void Weapon::OnCreate() {
    audioSource_ = Owner().GetComponent<Engine::AudioSource>();
    Engine::Vector3 sum;
    int count = 0;
    for (const auto& muzzle : MuzzlePositions)
        if (const Engine::SceneObject* m = muzzle.Get()) {
            sum += m->Node().Position();
            ++count;
        }
    // The centre is stored relative to the first muzzle, so it follows that muzzle as it turns.
    // For unrotated, unscaled muzzles at x = 0 and x = 2 the centre is x = 1, kept as an offset of
    // 1 from the first.
    localAvgMuzzlePosition_ =
        count > 0 ? FirstMuzzle().InverseTransformPoint(sum / static_cast<float>(count)) : Engine::Vector3::Zero();
    if (Projectile.target) {
        const float velocity = Projectiles::TemplateKinds::RootComponentFloat(
            *Projectile.target, "Projectile", "Velocity", Projectiles::Projectile::DEFAULT_VELOCITY);
        // Kept above zero because CalculateTravelTimeToTarget divides by it.
        projectileVelocity_ = std::max(velocity, 0.01f);
    }
    sqrAttackDistance_ = AttackDistance * AttackDistance;
    projectileIsRocket_ =
        Projectile.target && Projectiles::TemplateKinds::FindRootComponent(*Projectile.target, "Rocket");
    // Must follow the setting of projectileIsRocket_, which Reload reads to decide whether to show
    // the muzzles.
    Reload();
}

void Weapon::OnUpdate() {
    const float dt = Engine::Time::DeltaTime();
    // The event is raised once per wait, as the value then rests at 0 until ForceShoot starts
    // another. A ShootingInterval of 0 starts no wait and raises no event.
    if (shootingWait_ > 0) {
        shootingWait_ -= dt;
        // At or below 0: binary-exact intervals land on 0 and must end the wait too.
        if (shootingWait_ <= 0) {
            shootingWait_ = 0;
            OnAfterShootingWait.Invoke();
        }
    }
    if (cooldownWait_ > 0) cooldownWait_ -= dt;
    // Cooling starts once cooldownWait_ has run out. The hot state ends only at 0, not just below
    // the maximum, so an overheated weapon has to cool fully; at a HotCooldownRate of 20 the last
    // 60 units take 3 seconds.
    if (cooldownWait_ <= 0 && weaponTemperature_ > 0) {
        weaponTemperature_ -= (weaponHot_ ? HotCooldownRate : CooldownRate) * dt;
        if (weaponTemperature_ <= 0) {
            weaponTemperature_ = 0;
            weaponHot_ = false;
            WeaponCooledDown();
            OnWeaponCooledDown.Invoke();
        }
    }
}

// cooldownWait_ is left out on purpose of the cycle: it delays cooling, not firing.
bool Weapon::CanShoot() const { return !weaponHot_ && shootingWait_ <= 0 && magSize_ > 0; }

Engine::SceneNode& Weapon::GetNextMuzzlePosition() {
    const int count = static_cast<int>(MuzzlePositions.size());
    if (count == 0) return Node();
    if (FireMode == WeaponFireMode::Random) {
        // Range is relied on to leave out count itself, which would index past the list.
        selectedMuzzle_ = Engine::Random::Range(0, count);
    } else {
        // With three muzzles the index runs 0, 1, 2, 0. The comparison also brings an index beyond
        // a shortened list back to 0.
        selectedMuzzle_ = selectedMuzzle_ + 1 >= count ? 0 : selectedMuzzle_ + 1;
    }
    Engine::SceneObject* muzzle = MuzzlePositions[static_cast<size_t>(selectedMuzzle_)].Get();
    return muzzle ? muzzle->Node() : Node();
}

Projectiles::Projectile* Weapon::FireProjectile(Engine::SceneNode& muzzle) {
    // A limited magazine never goes below empty, whoever calls.
    if (HasMagazineLimit() && magSize_ <= 0) return nullptr;
    // The tangent of half the spread angle. Accuracy 100 gives 0, a straight shot; 50 gives
    // tan(22.5 degrees), about 0.41; 0 gives 1, so shots stray up to 45 degrees from the axis.
    const float t = Engine::Math::Tan((90 - 0.9f * Accuracy) * 0.5f * Engine::Math::Deg2Rad);
    const Engine::Vector2 r = Engine::Random::InsideUnitCircle();
    // The random point scaled by t is the sideways part of a direction one unit ahead. Applying
    // the muzzle's rotation centres the spread on where the muzzle points.
    const Engine::Quaternion rotation = muzzle.Rotation() * Engine::Quaternion::LookRotation({r.x * t, r.y * t, 1});
    const Engine::Vector3 position = muzzle.Position();

    Projectiles::Projectile* projectile = nullptr;
    // When nothing is spawned, or the object has no Projectile, the result is null, yet the shot
    // still costs heat and a cartridge and shows its flash.
    if (Engine::SceneObject* spawned = EffectSpawner::Spawn(Projectile, position, rotation)) {
        projectile = spawned->GetComponent<Projectiles::Projectile>();
        if (projectile) {
            projectile->Weapon = this;
            // The modifiers replace the projectile's own values; they are not factors.
            if (UseModifiers) {
                projectile->Damage = DamageModifier;
                projectile->DamageRadius = DamageRadiusModifier;
                projectile->ExplosionForce = ExplosionForceModifier;
            }
        }
    }
    weaponTemperature_ += HeatValue;
    if (weaponTemperature_ >= MAX_HEAT) {
        weaponTemperature_ = MAX_HEAT;
        weaponHot_ = true;
        cooldownWait_ = HotWaitTime;
    }
    if (HasMagazineLimit()) {
        --magSize_;
        // Raised on the step from 1 to 0. Handlers run inside the shot, before its flash and
        // before its rocket is hidden.
        if (magSize_ == 0) OnMagEmpty.Invoke();
    }
    PlayShootingAnimations(position, rotation);
    // The weapon's own node stands in for a missing muzzle, and hiding it would switch off the
    // whole weapon.
    if (projectileIsRocket_ && HideProjectileWhenFiring && &muzzle != &Node()) muzzle.Owner().SetActive(false);
    return projectile;
}

// Does not ask CanShoot, so a direct call also fires while the weapon is hot or waiting. The
// magazine limit still holds through FireProjectile.
void Weapon::ForceShoot() {
    shootingWait_ = ShootingInterval;
    // Set before firing because FireProjectile puts HotWaitTime in its place on overheating; set
    // afterwards, it would undo that.
    cooldownWait_ = CooldownWaitTime;
    if (FireMode == WeaponFireMode::Burst && !MuzzlePositions.empty()) {
        // Heat is added per muzzle: four muzzles with a HeatValue of 10 add 40, up to the maximum.
        // Overheating midway does not cut the burst short.
        for (const auto& muzzle : MuzzlePositions) {
            if (HasMagazineLimit() && magSize_ <= 0) break;  // a burst fires only the cartridges left
            Engine::SceneObject* m = muzzle.Get();
            FireProjectile(m ? m->Node() : Node());
        }
    } else {
        FireProjectile(GetNextMuzzlePosition());
    }
    if (CameraShakeOnWeaponFire) CameraShakeOnWeaponFire->Shake();
    PlayShootingSound();
}

bool Weapon::Shoot() {
    const bool can = CanShoot();
    if (can) ForceShoot();
    return can;
}

bool Weapon::Shoot(Engine::Vector3 target) {
    // Turning comes first because an override such as Turret's settles in LookAt whether CanShoot
    // passes.
    LookAt(target);
    return Shoot();
}

void Weapon::LookAt(Engine::Vector3 target) { Node().LookAt(target); }

bool Weapon::IsFacingTarget(Engine::Vector3 target) {
    currentDirection_ = FirstMuzzle().Forward();
    targetDirection_ = target - GetAvgMuzzleWorldPosition();
    // A target at the muzzle centre has no direction to compare, so it counts as faced.
    if (currentDirection_.Magnitude() * targetDirection_.Magnitude() < 1e-15f) return true;
    return Engine::Vector3::Angle(currentDirection_, targetDirection_) < LOW_ANGLE_DIFFERENCE;
}

Engine::Vector3 Weapon::GetAvgMuzzleWorldPosition() const {
    return FirstMuzzle().TransformPoint(localAvgMuzzlePosition_);
}

// True means the ray met nothing or met the target first. In the second case blocker is the target
// itself, so go by the result and not by blocker alone. The ray ends at targetPosition, so objects
// behind it do not count. Only the same object matches: a hit on a collider owned by a child of
// the target blocks the view.
bool Weapon::IsInLineOfSight(const Engine::SceneObject& target, Engine::Vector3 targetPosition,
                             std::uint32_t occlusionLayers, Engine::SceneObject*& blocker) {
    const Engine::Vector3 origin = GetAvgMuzzleWorldPosition();
    const Engine::Vector3 toTarget = targetPosition - origin;
    Engine::RaycastHit hit;
    if (Engine::World::Current().System<Engine::PhysicsWorld>().Raycast(
            origin, toTarget, hit,
            Engine::QueryFilter{occlusionLayers, Engine::QueryTriggers::Ignore, toTarget.Magnitude()}) &&
        hit.collider) {
        blocker = &hit.collider->Owner();
        return blocker == &target;
    }
    blocker = nullptr;
    return true;
}

bool Weapon::IsInLineOfSight(const Engine::SceneObject& target, Engine::Bounds bounds, std::uint32_t occlusionLayers,
                             Engine::SceneObject*& blocker, Engine::Vector3& bestLocalAttackPosition) {
    static constexpr std::array<std::array<float, 3>, 8> signs{
        {{-1, -1, -1}, {1, 1, 1}, {-1, -1, 1}, {-1, 1, -1}, {1, -1, -1}, {1, 1, -1}, {1, -1, 1}, {-1, 1, 1}}};
    // Tries the eight corners of a box shrunk to 80 percent, as the outermost corners often lie
    // outside the target's real shape. An extent of 1 is probed at 0.8 from the centre.
    const Engine::Vector3 e = bounds.extents * 0.8f;
    for (const auto& s : signs) {
        // An offset from bounds.center, added without any rotation. After a false result it holds
        // the last corner tried, so use it only on success.
        bestLocalAttackPosition = {s[0] * e.x, s[1] * e.y, s[2] * e.z};
        if (IsInLineOfSight(target, bounds.center + bestLocalAttackPosition, occlusionLayers, blocker)) return true;
    }
    return false;
}

bool Weapon::IsInLineOfSight(const Engine::SceneObject& target, const Engine::SceneNode& targetNode,
                             std::uint32_t occlusionLayers, Engine::SceneObject*& blocker) {
    return IsInLineOfSight(target, targetNode.Position(), occlusionLayers, blocker);
}

bool Weapon::IsInLineOfSight(const Engine::SceneObject& target, std::uint32_t occlusionLayers,
                             Engine::SceneObject*& blocker) {
    return IsInLineOfSight(target, target.Node().Position(), occlusionLayers, blocker);
}

bool Weapon::IsInLineOfSight(const Engine::SceneObject& target, Engine::Vector3 targetPosition,
                             std::uint32_t occlusionLayers) {
    Engine::SceneObject* blocker = nullptr;
    return IsInLineOfSight(target, targetPosition, occlusionLayers, blocker);
}

bool Weapon::IsInLineOfSight(const Engine::SceneObject& target, const Engine::SceneNode& targetNode,
                             std::uint32_t occlusionLayers) {
    Engine::SceneObject* blocker = nullptr;
    return IsInLineOfSight(target, targetNode, occlusionLayers, blocker);
}

bool Weapon::IsInLineOfSight(const Engine::SceneObject& target, std::uint32_t occlusionLayers) {
    Engine::SceneObject* blocker = nullptr;
    return IsInLineOfSight(target, target.Node().Position(), occlusionLayers, blocker);
}

void Weapon::PlayShootingSound() {
    if (!ShootingSound) return;
    float pitch = 1;
    // Above the starting heat the pitch rises evenly from 1 to 1 plus the increase rate at
    // MAX_HEAT, then is multiplied by the time scale. Halfway between the two heats half the rate
    // is added.
    if (IncreasePitchWithHeatValue && weaponTemperature_ > HEAT_VALUE_PITCH_INCREASE_STARTING_HEAT)
        pitch = ((weaponTemperature_ - HEAT_VALUE_PITCH_INCREASE_STARTING_HEAT) /
                     (MAX_HEAT - HEAT_VALUE_PITCH_INCREASE_STARTING_HEAT) * HEAT_VALUE_PITCH_INCREASE_RATE +
                 1) *
                Engine::Time::TimeScale();
    Engine::AudioSource* source = audioSource_.Get();
    // Without an AudioSource the game manager plays the sound at the weapon's position; with no
    // manager either, the shot is silent.
    if (!source) {
        if (Gameplay::GameManager* manager = Gameplay::GameManager::Instance())
            manager->PlayGameSound(Node().Position(), ShootingSound, pitch, 1);
        return;
    }
    // With the option off, the source keeps the pitch it was set up with.
    if (IncreasePitchWithHeatValue) source->Pitch = pitch;
    source->PlayOneShot(ShootingSound);
}

void Weapon::PlayShootingAnimations(Engine::Vector3 projectilePosition, Engine::Quaternion projectileRotation) {
    EffectSpawner::Spawn(MuzzleFlash, projectilePosition, projectileRotation);
}

void Weapon::Reload() { Reload(MagSize); }

void Weapon::Reload(int newMagSize) {
    // MagSize, not the argument, decides whether there is a limit: with MagSize 0 even Reload(5)
    // gives an unlimited magazine. With MagSize 30, Reload(-2) gives 0 and Reload(50) gives 50, as
    // there is no upper cap.
    magSize_ = MagSize <= 0 ? UNLIMITED_MAG_SIZE : std::max(newMagSize, 0);
    // Shows every rocket that FireProjectile may have hidden, even when fewer cartridges than
    // muzzles are loaded.
    if (projectileIsRocket_ && HideProjectileWhenFiring)
        for (const auto& muzzle : MuzzlePositions)
            if (Engine::SceneObject* m = muzzle.Get()) m->SetActive(true);
}

void Weapon::DropWeapon() {
    Node().SetParent(EffectSpawner::SpawnParent());
    // A body already there is only released and keeps its mass; a new one gets 30. The collider is
    // needed as well, or the dropped weapon would fall through the ground.
    if (auto* body = Owner().GetComponent<Engine::RigidBody>()) {
        body->SetKinematic(false);
    } else {
        Owner().AddComponent<Engine::RigidBody>()->SetMass(30);
    }
    if (auto* collider = Owner().GetComponent<Engine::Collider>())
        collider->SetEnabled(true);
    else
        Owner().AddComponent<Engine::BoxCollider>();
}

void Weapon::CollectWeapon(Engine::SceneNode& weaponHolder) {
    Node().SetParent(&weaponHolder, false);
    // Cleared after the change of parent, so the weapon sits exactly at the holder's position and
    // rotation.
    Node().SetLocalPosition(Engine::Vector3::Zero());
    Node().SetLocalRotation(Engine::Quaternion::Identity());
    // A kinematic body and a disabled collider keep physics from pulling the held weapon away or
    // pushing its holder.
    if (auto* body = Owner().GetComponent<Engine::RigidBody>()) body->SetKinematic(true);
    if (auto* collider = Owner().GetComponent<Engine::Collider>()) collider->SetEnabled(false);
}

float Weapon::CalculateTravelTimeToTarget(Engine::Vector3 target) const {
    return Engine::Vector3::Distance(GetAvgMuzzleWorldPosition(), target) / projectileVelocity_;
}

Engine::Vector3 Weapon::CalculateTargetAimPosition(Engine::Vector3 target, Engine::Vector3 targetVelocity) const {
    // A speed within 1 of NO_PROJECTILE_VELOCITY, or above it, counts as an instant hit and needs
    // no lead.
    if (projectileVelocity_ >= NO_PROJECTILE_VELOCITY - 1) return target;
    // Uses the travel time to the present position, not to the meeting point, so the lead is an
    // estimate. A target 100 units away moving at 5, with a projectile speed of 50, gives 2
    // seconds and a lead of 10 units.
    return target + targetVelocity * CalculateTravelTimeToTarget(target);
}

// Only passes the hit on to subscribers; heat, magazine and waits stay as they are.
void Weapon::ProjectileHit(Projectiles::Projectile& projectile, Engine::Vector3 hitPoint,
                           Engine::SceneObject* hitObject, bool isExplosion) {
    OnProjectileHit.Invoke(projectile, hitPoint, hitObject, isExplosion);
}

void Weapon::ExplosionIgnited(Explosion& explosion, Engine::Vector3 worldPosition) {
    OnExplosionIgnited.Invoke(explosion, worldPosition);
}

}  // namespace KorVane::Combat::Weapons
