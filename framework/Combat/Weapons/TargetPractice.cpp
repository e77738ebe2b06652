/*
 * Runs an automatic shooter: each update picks a target, estimates its velocity from its last two
 * positions, aims ahead of it and fires. An empty magazine sets reloading_, which holds fire until
 * the scheduled ReloadGun refills the weapon, while aiming goes on. The last target and position
 * carry over between updates for the velocity.
 */
#include "framework/Combat/Weapons/TargetPractice.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Combat/Weapons/Weapon.h"

namespace KorVane::Combat::Weapons {

BRAKMOR_REFLECT(TargetPractice) {
    type.Field("Gun", &TargetPractice::Gun);
    type.Field("Targets", &TargetPractice::Targets);
    type.Field("ReloadTime", &TargetPractice::ReloadTime);
    type.Method("ReloadGun", &TargetPractice::ReloadGun);
}

Health::Health* TargetPractice::CurrentTarget() const {
    for (const auto& target : Targets)
        if (Health::Health* h = target.Get(); h && h->IsAlive() && h->Owner().ActiveInHierarchy()) return h;
    return nullptr;
}

void TargetPractice::OnStart() {
    if (Gun)
        magEmpty_ = Gun->OnMagEmpty.SubscribeScoped([this] {
            reloading_ = true;
            Schedule("ReloadGun", ReloadTime);
        });
}

void TargetPractice::ReloadGun() {
    reloading_ = false;
    if (Gun) Gun->Reload();
}

void TargetPractice::OnUpdate() {
    Weapon* gun = Gun.Get();
    Health::Health* target = CurrentTarget();
    if (!gun || !target) return;
    const Engine::Vector3 position = target->Node().Position();
    const float dt = Engine::Time::DeltaTime();
    // A newly picked target counts as still for one update, or the jump between two targets would
    // look like speed. Moving 0.5 units in 0.02 seconds gives 25 units per second.
    const bool tracked = target == lastTarget_ && dt > 0;
    const Engine::Vector3 velocity = tracked ? (position - lastTargetPosition_) / dt : Engine::Vector3::Zero();
    lastTargetPosition_ = position;
    lastTarget_ = target;
    const Engine::Vector3 aim = gun->CalculateTargetAimPosition(position, velocity);
    gun->LookAt(aim);
    if (!reloading_) gun->Shoot();
}

}  // namespace KorVane::Combat::Weapons
