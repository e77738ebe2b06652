#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/pool/IPoolable.h"

namespace KorVane::Combat::Health {

class Attack;

// Hit points of anything that can be damaged: damage with a floor, explosion damage with a
// linear fall-off, healing, revival with invulnerability, and a one-time low-health signal
// below a quarter of the maximum. Refused calls change nothing and raise nothing.
class Health : public Engine::Component, public Engine::IPoolable {
    BRAKMOR_REFLECTED(Health, Engine::Component)

public:
    static constexpr float MINIMUM_DAMAGE_VALUE = 0.1f;
    static constexpr float LOW_HEALTH_FRACTION = 0.25f;

    float MaxHealth = 100;
    Engine::TemplateRef KillEffect;
    bool AlignKillEffectToRotation = true;
    bool UseOwnSounds = false;
    std::vector<Engine::AssetRef<Engine::AudioClip>> ImpactSounds;
    std::vector<Engine::AssetRef<Engine::AudioClip>> KillSounds;

    Engine::Event<> OnZeroHealth;
    Engine::Event<float> OnDamaged;
    Engine::Event<bool> OnLowHealth;
    Engine::Event<Engine::Vector3, float> OnExplosionDamageReceived;
    // Old minus new health: negative, the same sense as the loss reported by OnDamaged.
    Engine::Event<float> OnHealed;

    float CurrentHealth() const { return currentHealth_; }
    Attack* LastAttackFrom() const { return lastAttackFrom_.Get(); }
    bool IsAlive() const { return currentHealth_ > 0; }
    float HealthPercent() const;
    float InvHealthPercent() const { return 1 - HealthPercent(); }
    bool IsHealthLow() const { return currentHealth_ < LOW_HEALTH_FRACTION * MaxHealth; }
    float Invulnerable() const { return invulnerable_; }

    // Whether the damage was taken (positive, alive, not invulnerable).
    virtual bool ApplyDamage(float damage, Attack* attacker);
    virtual void ApplyExplosionDamage(Engine::Vector3 explosionPosition, float damage, float radius, Attack* attacker);
    // Whether health rose.
    virtual bool AddHealth(float health);
    // Only a dead object revives; the percentage is not clamped.
    virtual bool Revive(float startHealthPercent = 1.0f, float invulnerabilityDuration = 3.0f);
    virtual void PlayKillAnimation();

    void OnCreate() override;
    void OnUpdate() override;
    void OnSpawned() override;
    void OnDespawned() override {}

protected:
    // The base heal without the overrides of derived kinds.
    bool AddHealthBase(float health);
    void CountDownInvulnerability();

private:
    void WithdrawLowHealth();

    float currentHealth_ = 100;
    Engine::Ref<Attack> lastAttackFrom_;
    bool onLowHealthCalled_ = false;
    float invulnerable_ = 0;
};

}  // namespace KorVane::Combat::Health
