/*
 * Sets up the ordinary level reward, then builds the model of the weapon unlocked by that level
 * under the holder.
 */
#include "framework/Combat/Weapons/WeaponRewardView.h"

#include "engine/content/Templates.h"
#include "engine/core/SceneObject.h"
#include "framework/Combat/Weapons/PlayerWeaponsManager.h"

namespace KorVane::Combat::Weapons {

BRAKMOR_REFLECT(WeaponRewardView) { type.Field("Weapon3DModelHolder", &WeaponRewardView::Weapon3DModelHolder); }

void WeaponRewardView::Initialize(int levelNum, float delayAnimation) {
    LevelRewardView::Initialize(levelNum, delayAnimation);
    Engine::SceneObject* holder = Weapon3DModelHolder.Get();
    const PlayerWeaponsManager* weapons = PlayerWeaponsManager::Instance();
    const Engine::Template* unlocked = weapons ? weapons->GetUnlockedWeaponTemplate(levelNum) : nullptr;
    // Without a holder, a weapons manager or a weapon for this level, the reward appears without a
    // model.
    if (holder && unlocked) Engine::Templates::Instantiate(*unlocked, &holder->Node());
}

}  // namespace KorVane::Combat::Weapons
