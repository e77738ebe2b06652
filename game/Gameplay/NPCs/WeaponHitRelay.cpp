/*
 * Subscribes two forwarding handlers to a weapon's events and removes them again on Reset. The
 * weapon ref doubles as the bound flag.
 */
#include "game/Gameplay/NPCs/WeaponHitRelay.h"

#include "game/Gameplay/Level/GameplayManager.h"

namespace Brakmor {

void WeaponHitRelay::Bind(KorVane::Combat::Weapons::Weapon* weapon, GameplayManager* director) {
    // Drops an earlier binding first, so rebinding can't deliver hits twice and a null argument
    // leaves the relay unbound.
    Reset();
    if (!weapon || !director) return;
    weapon_ = weapon;
    // The handlers hold a Ref, so a hit after the director is gone does nothing.
    const Engine::Ref<GameplayManager> target = director;
    hitId_ =
        weapon->OnProjectileHit.Subscribe([target](KorVane::Combat::Projectiles::Projectile& p, Engine::Vector3 point,
                                                   Engine::SceneObject* hit, bool isExplosion) {
            if (GameplayManager* d = target.Get()) d->PlayerProjectileHit(p, point, hit, isExplosion);
        });
    explosionId_ = weapon->OnExplosionIgnited.Subscribe(
        [target](KorVane::Combat::Weapons::Explosion& e, Engine::Vector3 position) {
            if (GameplayManager* d = target.Get()) d->AlarmNPCsAfterExplosion(e, position);
        });
}

void WeaponHitRelay::Reset() {
    if (KorVane::Combat::Weapons::Weapon* weapon = weapon_.Get()) {
        weapon->OnProjectileHit.Unsubscribe(hitId_);
        weapon->OnExplosionIgnited.Unsubscribe(explosionId_);
    }
    // Makes a second Reset harmless.
    weapon_.Reset();
}

}  // namespace Brakmor
