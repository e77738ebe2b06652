/*
 * Polls the finger each frame and fires the selected weapon at the point under it. The weapon
 * comes from ChangeWeapon, which the weapon buttons call through subscriptions held while the
 * component is enabled.
 */
#include "game/Gameplay/Player/PlayerInputHandler.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiEventSystem.h"
#include "framework/Combat/Weapons/WeaponSelectButton.h"
#include "framework/Input/InputManager.h"
#include "game/Gameplay/Level/GameplayManager.h"

namespace Brakmor {

using KorVane::Combat::Weapons::WeaponSelectButton;

BRAKMOR_REFLECT(PlayerInputHandler) {
    type.Field("Weapon", &PlayerInputHandler::Weapon);
    type.Field("DummyTarget", &PlayerInputHandler::DummyTarget);
}

void PlayerInputHandler::OnCreate() { im_ = KorVane::Input::InputManager::Instance(); }

// Without a director there are no buttons to follow, and the weapon stays as it is set.
void PlayerInputHandler::OnEnable() {
    GameplayManager* director = GameplayManager::Instance();
    if (!director) return;
    for (const auto& ref : director->WeaponSelectButtons)
        if (WeaponSelectButton* button = ref.Get())
            buttonSubscriptions_.push_back(button->OnSelected.SubscribeScoped(
                [this](KorVane::Combat::Weapons::Weapon* weapon) { ChangeWeapon(weapon); }));
}

// Dropping the scoped subscriptions ends them; kept, they would double on the next enable and each
// press would change the weapon twice.
void PlayerInputHandler::OnDisable() { buttonSubscriptions_.clear(); }

void PlayerInputHandler::OnUpdate() {
    const KorVane::Input::InputManager* im = im_.Get();
    KorVane::Combat::Weapons::Weapon* weapon = Weapon.Get();
    // No weapon until the director has built the level's weapons.
    if (!im || !im->FingerDown || !weapon || !weapon->CanShoot()) return;
    // A press on a weapon button must select without also firing into the world behind it.
    if (Engine::World::Current().System<Engine::UiEventSystem>().IsPointerOverUI()) return;
    weapon->Shoot(im->FingerWorldPos);
    if (Engine::SceneObject* marker = DummyTarget.Get()) marker->Node().SetPosition(im->FingerWorldPos);
    if (GameplayManager* director = GameplayManager::Instance()) director->PlayerAttacksCurrentCell();
}

// The old weapon hears of its loss before the new one is stored. Null is accepted and leaves
// OnUpdate with nothing to fire.
void PlayerInputHandler::ChangeWeapon(KorVane::Combat::Weapons::Weapon* weapon) {
    if (KorVane::Combat::Weapons::Weapon* previous = Weapon.Get()) previous->OnWeaponUnselectByPlayer();
    Weapon = weapon;
    if (weapon) weapon->OnWeaponSelectedByPlayer();
}

}  // namespace Brakmor
