#pragma once
#include "engine/core/Ref.h"
#include "framework/Combat/Weapons/Weapon.h"

namespace Brakmor {

class GameplayManager;

// Passes an allied weapon's hits and explosions to the level director, so that they alarm
// enemies as the player's own do. Unbinds itself when reset or destroyed.
class WeaponHitRelay {
public:
    WeaponHitRelay() = default;
    WeaponHitRelay(const WeaponHitRelay&) = delete;
    WeaponHitRelay& operator=(const WeaponHitRelay&) = delete;
    ~WeaponHitRelay() { Reset(); }

    // Nothing without a weapon or a director.
    void Bind(KorVane::Combat::Weapons::Weapon* weapon, GameplayManager* director);
    void Reset();
    bool Bound() const { return weapon_.Get() != nullptr; }

private:
    Engine::Ref<KorVane::Combat::Weapons::Weapon> weapon_;
    unsigned hitId_ = 0, explosionId_ = 0;
};

}  // namespace Brakmor
