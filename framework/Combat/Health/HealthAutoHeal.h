#pragma once
#include "framework/Combat/Health/Health.h"

namespace KorVane::Combat::Health {

// Heals itself at a steady rate once it has not been hit for a while.
class HealthAutoHeal : public Health {
    BRAKMOR_REFLECTED(HealthAutoHeal, Health)

public:
    float BusyTimeBeforeAutoHealStarts = 10;
    bool ImmediatelyStartAutoHealAfterManualHealing = true;
    float AutoHealAmountPerSecond = 40;

    bool AutoHealEnabled() const { return autoHealEnabled_; }

    bool ApplyDamage(float damage, Attack* attacker) override;
    bool AddHealth(float health) override;

    void OnUpdate() override;
    void OnSpawned() override;

private:
    float lastDamageTimer_ = 0;
    bool autoHealEnabled_ = false;
};

}  // namespace KorVane::Combat::Health
