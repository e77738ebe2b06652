/*
 * Damage, healing and revival each check their preconditions, change the current health and then
 * raise events, so handlers see the new value. Explosion damage is scaled by distance and then
 * goes through the ordinary damage path. The low-health signal is a latch: damage sets it, and
 * healing or revival withdraws it once health is back at the limit. Spawning resets all of this
 * state for a reused object.
 */
#include "framework/Combat/Health/Health.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "framework/Combat/Health/Attack.h"
#include "framework/Combat/Health/EffectSpawner.h"
#include "framework/Helpers/Extensions/AudioExtensions.h"

namespace KorVane::Combat::Health {

BRAKMOR_REFLECT(Health) {
    type.Field("MaxHealth", &Health::MaxHealth);
    type.Field("KillEffect", &Health::KillEffect);
    type.Field("AlignKillEffectToRotation", &Health::AlignKillEffectToRotation);
    type.Field("UseOwnSounds", &Health::UseOwnSounds);
    type.Field("ImpactSounds", &Health::ImpactSounds);
    type.Field("KillSounds", &Health::KillSounds);
}

float Health::HealthPercent() const { return MaxHealth > 0 ? Engine::Math::Clamp01(currentHealth_ / MaxHealth) : 0.0f; }

void Health::OnCreate() {
    currentHealth_ = MaxHealth;
    onLowHealthCalled_ = false;
}

void Health::OnSpawned() {
    lastAttackFrom_.Reset();
    currentHealth_ = MaxHealth;
    onLowHealthCalled_ = false;
    invulnerable_ = 0;
}

void Health::OnUpdate() { CountDownInvulnerability(); }

// The value may end slightly below zero, which is harmless because it is only tested for being
// positive.
void Health::CountDownInvulnerability() {
    if (invulnerable_ > 0) invulnerable_ -= Engine::Time::DeltaTime();
}

bool Health::ApplyDamage(float damage, Attack* attacker) {
    // Written as "not above" so that NaN is refused too.
    if (!(damage > 0) || !(currentHealth_ > 0) || invulnerable_ > 0) return false;
    // Stored before the events, so that their handlers can ask who attacked.
    lastAttackFrom_ = attacker;
    // A hit of 0.02 costs 0.1, and OnDamaged reports the raised amount.
    if (!(damage >= MINIMUM_DAMAGE_VALUE)) damage = MINIMUM_DAMAGE_VALUE;
    currentHealth_ -= damage;
    // Read before the events, whose handlers may move the object.
    const Engine::Vector3 position = Node().Position();
    // A killing hit raises OnZeroHealth alone, without OnDamaged or the low-health signal.
    if (currentHealth_ <= 0) {
        currentHealth_ = 0;
        OnZeroHealth.Invoke();
        PlayKillAnimation();
        AudioExtensions::PlayClipAtPosition(KillSounds, position);
        return true;
    }
    OnDamaged.Invoke(damage);
    if (UseOwnSounds) AudioExtensions::PlayClipAtPosition(ImpactSounds, position);
    if (!onLowHealthCalled_ && IsHealthLow()) {
        OnLowHealth.Invoke(true);
        onLowHealthCalled_ = true;
    }
    return true;
}

void Health::ApplyExplosionDamage(Engine::Vector3 explosionPosition, float damage, float radius, Attack* attacker) {
    // Repeats the tests of ApplyDamage because the explosion event below does not look at its
    // result.
    if (!(damage > 0) || !IsAlive() || invulnerable_ > 0) return;
    const float distance = Engine::Vector3::Distance(Node().Position(), explosionPosition);
    // A radius that is not positive (or NaN) reaches nobody with more than the floor.
    const float falloff = radius > 0 ? 1 - distance / radius : 0.0f;
    // With damage 80 and radius 10, a distance of 5 gives 40. A distance of 12 gives -16, which
    // the floor raises to 0.1.
    float amount = falloff * damage;
    if (!(amount >= MINIMUM_DAMAGE_VALUE)) amount = MINIMUM_DAMAGE_VALUE;
    ApplyDamage(amount, attacker);
    OnExplosionDamageReceived.Invoke(explosionPosition, amount);
}

bool Health::AddHealth(float health) { return AddHealthBase(health); }

bool Health::AddHealthBase(float health) {
    if (!(health > 0) || !IsAlive()) return false;
    const float old = currentHealth_;
    // With a maximum of 100, healing 90 by 20 stops at 100 and reports -10. At full health nothing
    // rises, so the call returns false without an event.
    const float raised = std::min(currentHealth_ + health, MaxHealth);
    if (!(raised > old)) return false;
    currentHealth_ = raised;
    OnHealed.Invoke(old - raised);
    WithdrawLowHealth();
    return true;
}

bool Health::Revive(float startHealthPercent, float invulnerabilityDuration) {
    if (!(startHealthPercent > 0) || IsAlive()) return false;
    const float old = currentHealth_;
    invulnerable_ = invulnerabilityDuration;
    // A maximum of 100 and a percentage of 0.5 give 50; 1.5 would give 150.
    currentHealth_ = MaxHealth * startHealthPercent;
    OnHealed.Invoke(old - currentHealth_);
    WithdrawLowHealth();
    return true;
}

void Health::WithdrawLowHealth() {
    // The exact opposite of IsHealthLow: with a maximum of 100, health of 25 withdraws the signal
    // and 24.9 keeps it.
    if (onLowHealthCalled_ && currentHealth_ >= LOW_HEALTH_FRACTION * MaxHealth) {
        OnLowHealth.Invoke(false);
        onLowHealthCalled_ = false;
    }
}

void Health::PlayKillAnimation() {
    if (!KillEffect) return;
    const Engine::Quaternion rotation = AlignKillEffectToRotation ? Node().Rotation() : Engine::Quaternion::Identity();
    EffectSpawner::Spawn(KillEffect, Node().Position(), rotation);
}

}  // namespace KorVane::Combat::Health
