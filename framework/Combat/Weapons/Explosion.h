#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "framework/Combat/Health/Attack.h"
#include "framework/Combat/Projectiles/IProjectileWeapon.h"

namespace KorVane::CameraUtils {
class CameraShakePreset;
}
namespace KorVane::Combat::Fragments {
class FragmentsStorage;
}

namespace KorVane::Combat::Weapons {

class Weapon;

// An attack that goes off by itself just after it is spawned: shakes the camera, plays its
// sound, breaks loose (and thins out) the fragments in range, throws the bodies in range,
// deals area damage with fall-off and reports to its weapon. Each spawn starts from the
// template's values: a weapon's modifiers and the weapon itself last one use.
class Explosion : public Health::Attack, public Projectiles::IWeaponModifiable {
    BRAKMOR_REFLECTED(Explosion, Health::Attack)

public:
    static constexpr float EXPLODE_DELAY = 0.005f;
    // Beyond this many fragments in range, a quarter of the surplus is deactivated instead.
    static constexpr int FRAGMENTS_BEFORE_THINNING = 128;

    float ExplosionForce = 0;
    bool ExplodeOnSpawn = true;
    Engine::AssetRef<CameraUtils::CameraShakePreset> CameraShakeOnExplode;
    std::vector<Engine::AssetRef<Engine::AudioClip>> ExplosionSounds;

    Weapon* SourceWeapon() const { return weapon_.Get(); }
    bool Exploded() const { return exploded_; }

    void Explode();
    void Explode(Engine::Vector3 worldPosition, Engine::Collider* directHit = nullptr) override;
    virtual void ActivateFragmentsDuringExplosion(Engine::Vector3 worldPosition);
    virtual void ActivateFragment(Engine::Collider& fragment, Fragments::FragmentsStorage* storage,
                                  Engine::SceneNode* storageNode);
    virtual bool DestroyFragment(Engine::Vector3 worldPosition, Engine::Collider& fragment);
    void ApplyModifiers(Projectiles::IProjectileWeapon& weapon) override;

    void OnCreate() override;
    void OnSpawned() override;
    void OnDespawned() override;

private:
    Engine::Ref<Weapon> weapon_;
    // Kept apart from the hit flag, which the inherited contact handling sets before it calls
    // Explode: a blast set off by a contact must still go off, once.
    bool exploded_ = false;
    float initialDamageRadius_ = 0.5f;
    float initialDamage_ = 10;
    float initialExplosionForce_ = 0;
    Engine::Vector3 initialScale_ = Engine::Vector3::One();
};

}  // namespace KorVane::Combat::Weapons
