#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace KorVane::Combat::Health {
class Health;
}

namespace KorVane::Combat::Weapons {

class Weapon;

// Drives a weapon on a test range: aims it, with lead, at the first living target of its
// list and fires whenever the weapon is ready; reloads an empty magazine after ReloadTime.
class TargetPractice : public Engine::Component {
    BRAKMOR_REFLECTED(TargetPractice, Engine::Component)

public:
    Engine::Ref<Weapon> Gun;
    std::vector<Engine::Ref<Health::Health>> Targets;
    float ReloadTime = 1.5f;

    Health::Health* CurrentTarget() const;
    void ReloadGun();

    void OnStart() override;
    void OnUpdate() override;

private:
    Engine::Vector3 lastTargetPosition_;
    const Health::Health* lastTarget_ = nullptr;
    bool reloading_ = false;
    Engine::Subscription magEmpty_;
};

}  // namespace KorVane::Combat::Weapons
