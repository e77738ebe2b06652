/*
 * Fills a reward popup from a weapon template and plays its scale-up animation; Initialize may run
 * again on the same popup.
 */
#include "framework/Combat/Weapons/WeaponUpgradeRewardView.h"

#include <optional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/Combat/Weapons/WeaponTemplateInfo.h"

namespace KorVane::Combat::Weapons {

BRAKMOR_REFLECT(WeaponUpgradeRewardView) {
    type.Field("WeaponIcon", &WeaponUpgradeRewardView::WeaponIcon)
        .Field("WeaponName", &WeaponUpgradeRewardView::WeaponName);
}

void WeaponUpgradeRewardView::Initialize(const Engine::Template& weapon, const WeaponAttributes* /*attributes*/) {
    const std::optional<WeaponTemplateInfo> shown = WeaponTemplateInfo::Of(weapon);
    // Without a weapon the sprite and the name are emptied, so a reused popup does not keep those
    // of the last one.
    if (Engine::Image* icon = WeaponIcon.Get()) icon->SetSprite(shown ? shown->Icon : nullptr);
    if (Engine::TextField* name = WeaponName.Get()) name->Text = shown ? shown->Name : std::string();
    // A popup shown again starts from its full size, not from where the last pop-up stopped.
    Engine::Tweens::Kill(&Node(), true);
    // Read after the kill and before the shrink, since this scale is the tween's target: read one
    // line later, it would animate from 0.01 to 0.01.
    const float size = Node().LocalScale().x;
    Node().SetLocalScale({START_SCALE, START_SCALE, START_SCALE});
    Engine::Tweens::Scale(Node(), size, ANIMATION_DURATION)
        ->SetEase(Engine::Ease::OutBack)
        .SetUnscaledTime(USE_UNSCALED_TIME_FOR_ANIMATIONS);
}

}  // namespace KorVane::Combat::Weapons
