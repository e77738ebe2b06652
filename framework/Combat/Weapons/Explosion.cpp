/*
 * Carries out one blast per spawn. Creation saves the template's values, spawning restores them
 * and may schedule the blast, and a weapon can adjust them through ApplyModifiers before it goes
 * off. The blast then runs in a fixed order: camera shake, sound, fragments, push, damage and the
 * report to the weapon. Fragment handling works in the shared result buffer of PhysicsHelper, so
 * it copies what it needs before calling out.
 */
#include "framework/Combat/Weapons/Explosion.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "framework/CameraUtils/CameraShakePreset.h"
#include "framework/Combat/Fragments/FragmentActivator.h"
#include "framework/Combat/Weapons/Weapon.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Helpers/Constants.h"
#include "framework/Helpers/PhysicsHelper.h"

namespace KorVane::Combat::Weapons {

using Fragments::FragmentActivator;
using Helpers::Constants;
using Helpers::PhysicsHelper;

BRAKMOR_REFLECT(Explosion) {
    type.Field("ExplosionForce", &Explosion::ExplosionForce);
    type.Field("ExplodeOnSpawn", &Explosion::ExplodeOnSpawn);
    type.Field("CameraShakeOnExplode", &Explosion::CameraShakeOnExplode);
    type.Field("ExplosionSounds", &Explosion::ExplosionSounds);
    // The cast picks the overload without arguments, since the bare name would be ambiguous.
    type.Method("Explode", static_cast<void (Explosion::*)()>(&Explosion::Explode));
}

void Explosion::OnCreate() {
    Attack::OnCreate();
    initialDamageRadius_ = DamageRadius;
    initialDamage_ = Damage;
    initialExplosionForce_ = ExplosionForce;
    initialScale_ = Node().LocalScale();
}

void Explosion::OnSpawned() {
    Attack::OnSpawned();
    exploded_ = false;
    weapon_.Reset();
    Damage = initialDamage_;
    DamageRadius = initialDamageRadius_;
    ExplosionForce = initialExplosionForce_;
    Node().SetLocalScale(initialScale_);
    // Scheduled rather than run here, so modifiers applied right after spawning still count.
    if (ExplodeOnSpawn) Schedule("Explode", EXPLODE_DELAY);
}

void Explosion::OnDespawned() {
    // Without this a pending blast could go off after the object has been despawned.
    CancelAllScheduled();
    Attack::OnDespawned();
}

void Explosion::Explode() { Explode(Node().Position(), nullptr); }

void Explosion::Explode(Engine::Vector3 worldPosition, Engine::Collider* directHit) {
    // Whichever call comes first uses up the blast, and only the next spawn allows another.
    if (exploded_) return;
    exploded_ = true;
    hit_ = true;
    if (CameraShakeOnExplode) CameraShakeOnExplode->Shake();
    if (Gameplay::GameManager* manager = Gameplay::GameManager::Instance())
        manager->PlayGameSound(worldPosition, ExplosionSounds);
    // Fragments come first, so bodies added by activating them exist before the force is applied.
    ActivateFragmentsDuringExplosion(worldPosition);
    // An ExplosionForce of 100 gives a push between 65 and 100.
    const float force = Engine::Random::Range(0.65f * ExplosionForce, ExplosionForce);
    PhysicsHelper::Explode(worldPosition, force, DamageRadius, HitLayerMask, 1, Damage);
    DamageCollidersInBuffer(worldPosition, directHit);
    if (Weapon* weapon = weapon_.Get()) weapon->ExplosionIgnited(*this, worldPosition);
}

void Explosion::ActivateFragmentsDuringExplosion(Engine::Vector3 worldPosition) {
    PhysicsHelper::OverlapSphere(worldPosition, DamageRadius, 1u << Constants::FRAGMENTS_LAYER);
    auto& colliders = PhysicsHelper::Colliders;
    int n = PhysicsHelper::NumColliders;
    // With 328 fragments in range this makes (328 - 128) / 4 = 50 draws. At 131 or fewer the
    // result is zero or negative and the loop does not run.
    const int draws = (n - FRAGMENTS_BEFORE_THINNING) / 4;
    for (int i = 0; i < draws; ++i) {
        const auto index = static_cast<size_t>(Engine::Random::Range(0, n));
        if (DestroyFragment(worldPosition, *colliders[index])) {
            // The last live entry fills the gap, so the first n slots hold only fragments still to
            // be activated and none is drawn again after its removal.
            colliders[index] = colliders[static_cast<size_t>(n - 1)];
            --n;
        }
    }
    if (n <= 0) return;
    // Copied first: activating can add bodies, and game code may query physics meanwhile.
    std::vector<Engine::Collider*> fragments(colliders.begin(), colliders.begin() + n);
    // The storage found for the first fragment serves the whole batch.
    Fragments::FragmentsStorage* storage = FragmentActivator::StorageFor(*fragments.front());
    Engine::SceneNode* storageNode = FragmentActivator::StorageNode(storage);
    // Tested on each pass because activating one fragment may destroy a later one.
    for (Engine::Collider* fragment : fragments)
        if (!fragment->IsDestroyed()) ActivateFragment(*fragment, storage, storageNode);
}

void Explosion::ActivateFragment(Engine::Collider& fragment, Fragments::FragmentsStorage* storage,
                                 Engine::SceneNode* storageNode) {
    if (fragment.Owner().Layer() != Constants::FRAGMENTS_LAYER) return;
    FragmentActivator::Activate(fragment, storage, storageNode);
}

bool Explosion::DestroyFragment(Engine::Vector3, Engine::Collider& fragment) {
    if (fragment.Owner().Layer() != Constants::FRAGMENTS_LAYER) return false;
    fragment.Owner().SetActive(false);
    return true;
}

void Explosion::ApplyModifiers(Projectiles::IProjectileWeapon& weapon) {
    // A weapon of another kind leaves this null: its modifiers still apply, but it gets no report.
    weapon_ = dynamic_cast<Weapon*>(&weapon);
    Damage = weapon.ModifiedDamage();
    const float radius = weapon.ModifiedDamageRadius();
    // A radius that is not positive would make a point of the blast and its visual; the
    // template's stays. The visual scale is taken from the template's, never compounded.
    if (radius > 0 && radius != initialDamageRadius_) {
        DamageRadius = radius;
        // A template radius of 0.5 raised to 2 makes the visual four times its template size; a
        // template radius of zero skips the division.
        if (initialDamageRadius_ > 0) Node().SetLocalScale(initialScale_ * (radius / initialDamageRadius_));
    }
    ExplosionForce = weapon.ModifiedExplosionForce();
}

}  // namespace KorVane::Combat::Weapons
