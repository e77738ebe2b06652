#pragma once
#include "framework/Combat/Weapons/Weapon.h"

namespace KorVane::Combat::Weapons {

// A hand-held weapon: it never turns itself and shoots only when already facing the target.
// Its grip and elbow-hint nodes are where a hands rig places the arms.
class Handgun : public Weapon {
    BRAKMOR_REFLECTED(Handgun, Weapon)

public:
    Engine::Ref<Engine::SceneObject> RightHandGrip;
    Engine::Ref<Engine::SceneObject> RightElbowHint;
    Engine::Ref<Engine::SceneObject> LeftHandGrip;
    Engine::Ref<Engine::SceneObject> LeftElbowHint;

    using Weapon::CanShoot;
    using Weapon::Shoot;
    bool Shoot(Engine::Vector3 target) override;
    void LookAt(Engine::Vector3) override {}
    virtual bool CanShoot(Engine::Vector3 target);
};

}  // namespace KorVane::Combat::Weapons
