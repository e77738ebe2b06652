/*
 * Damage that is survived starts a waiting time, after which health rises a little each frame
 * until it is full. Further damage restarts the wait, while manual healing can be set to skip it.
 */
#include "framework/Combat/Health/HealthAutoHeal.h"

#include "engine/core/Time.h"

namespace KorVane::Combat::Health {

BRAKMOR_REFLECT(HealthAutoHeal) {
    type.Field("BusyTimeBeforeAutoHealStarts", &HealthAutoHeal::BusyTimeBeforeAutoHealStarts);
    type.Field("ImmediatelyStartAutoHealAfterManualHealing",
               &HealthAutoHeal::ImmediatelyStartAutoHealAfterManualHealing);
    type.Field("AutoHealAmountPerSecond", &HealthAutoHeal::AutoHealAmountPerSecond);
}

void HealthAutoHeal::OnSpawned() {
    Health::OnSpawned();
    lastDamageTimer_ = 0;
    autoHealEnabled_ = false;
}

bool HealthAutoHeal::ApplyDamage(float damage, Attack* attacker) {
    const bool taken = Health::ApplyDamage(damage, attacker);
    if (taken && IsAlive()) {
        autoHealEnabled_ = true;
        lastDamageTimer_ = BusyTimeBeforeAutoHealStarts;
    }
    return taken;
}

bool HealthAutoHeal::AddHealth(float health) {
    const bool healed = Health::AddHealth(health);
    if (healed && ImmediatelyStartAutoHealAfterManualHealing) {
        lastDamageTimer_ = 0;
        autoHealEnabled_ = true;
    }
    return healed;
}

void HealthAutoHeal::OnUpdate() {
    // This override replaces the base update, so it has to run the countdown itself.
    CountDownInvulnerability();
    if (!autoHealEnabled_) return;
    const float dt = Engine::Time::DeltaTime();
    if (lastDamageTimer_ > 0) {
        lastDamageTimer_ -= dt;
        if (lastDamageTimer_ < 0) lastDamageTimer_ = 0;  // healing begins on the next frame
        return;
    }
    // The base heal avoids the AddHealth override, which is meant for manual healing. It refuses a
    // dead object, so regeneration cannot revive one.
    AddHealthBase(AutoHealAmountPerSecond * dt);
    // Exact equality works because the heal clamps to MaxHealth itself.
    if (CurrentHealth() == MaxHealth) autoHealEnabled_ = false;
}

}  // namespace KorVane::Combat::Health
