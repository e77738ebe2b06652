#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "framework/Combat/Weapons/Weapon.h"

namespace KorVane::Input {
class InputManager;
}

namespace Brakmor {

// Turns the finger into fire: while it is down off the UI and the selected weapon is ready,
// the weapon fires at the world point under it, and the director hears that the player
// attacks the current cell. Follows the selection of the in-game weapon buttons.
class PlayerInputHandler : public Engine::Component {
    BRAKMOR_REFLECTED(PlayerInputHandler, Engine::Component)

public:
    Engine::Ref<KorVane::Combat::Weapons::Weapon> Weapon;
    // Optional marker moved to the point fired at.
    Engine::Ref<Engine::SceneObject> DummyTarget;

    virtual void ChangeWeapon(KorVane::Combat::Weapons::Weapon* weapon);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    Engine::Ref<KorVane::Input::InputManager> im_;
    std::vector<Engine::Subscription> buttonSubscriptions_;
};

}  // namespace Brakmor
