/*
 * Drives a weapon button: it shows either a live weapon with its heat or a template without heat,
 * takes part in a single selection, and slides in and out. OnCreate finds the parts and records
 * the colours and positions that later calls return to; OnStart draws what was set before. The
 * selected button is held in a static reference shared by all instances, so selecting one
 * unselects the previous. Heat is redrawn after each update, while icon and name change only
 * through UpdateView.
 */
#include "framework/Combat/Weapons/WeaponSelectButton.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/Combat/Weapons/Weapon.h"
#include "framework/Combat/Weapons/WeaponTemplateInfo.h"

namespace KorVane::Combat::Weapons {

BRAKMOR_REFLECT(WeaponSelectButton) {
    type.Field("Icon", &WeaponSelectButton::Icon);
    type.Field("CooldownMask", &WeaponSelectButton::CooldownMask);
    type.Field("CooldownOverlay", &WeaponSelectButton::CooldownOverlay);
    type.Field("WeaponHotColor", &WeaponSelectButton::WeaponHotColor);
    type.Field("IsSelected", &WeaponSelectButton::IsSelected);
}

namespace {
// Maps a temperature of 0..100 to a fill of 0..1.
constexpr float HEAT_TO_FILL = 0.01f;
}  // namespace

void WeaponSelectButton::OnCreate() {
    button_ = Owner().GetComponent<Engine::Button>();
    text_ = Owner().GetComponentInChildren<Engine::TextField>(true);
    rect_ = Owner().GetComponent<Engine::LayoutRect>();
    if (Engine::Button* button = button_.Get()) {
        defaultButtonColor_ = button->Colors.normal;
        selectedButtonColor_ = button->Colors.selected;
        clickSubscription_ = button->OnClick.SubscribeScoped([this] { ButtonClicked(); });
    }
    if (const Engine::LayoutRect* rect = rect_.Get()) {
        defaultPositionY_ = rect->AnchoredPosition().y;
        // Far enough down to leave the margin beyond the button's own height: a height of 80 gives
        // -10 - 80 = -90.
        hiddenPositionY_ = -HIDDEN_MARGIN - rect->Size().y;
    }
}

void WeaponSelectButton::OnStart() {
    UpdateView();
    // A button marked as selected beforehand goes through Selected(), so the shared reference is
    // set and listeners are told.
    if (IsSelected) Selected();
}

void WeaponSelectButton::OnDestroy() {
    // Stops a slide still running on this rectangle.
    if (Engine::LayoutRect* rect = rect_.Get()) Engine::Tweens::Kill(rect);
    // The next selection must not tell a destroyed button to unselect.
    if (selectedButton_.Get() == this) selectedButton_.Reset();
}

void WeaponSelectButton::SetNormalColor(Engine::Color color) {
    if (Engine::Button* button = button_.Get()) {
        button->Colors.normal = color;
        // The colour set was only edited in place; the refresh makes the button show it.
        button->RefreshState();
    }
}

void WeaponSelectButton::Selected() {
    // A second click on the selected button changes nothing and sends no event.
    if (selectedButton_.Get() == this) return;
    IsSelected = true;
    SetNormalColor(selectedButtonColor_);
    // The previous button clears the shared reference in Unselect() before its event, so listeners
    // hear OnUnselected while none is selected, and OnSelected once this one is.
    if (WeaponSelectButton* previous = selectedButton_.Get()) previous->Unselect();
    selectedButton_ = this;
    OnSelected.Invoke(Weapon.Get());
}

void WeaponSelectButton::Unselect() {
    IsSelected = false;
    SetNormalColor(defaultButtonColor_);
    if (selectedButton_.Get() == this) selectedButton_.Reset();
    OnUnselected.Invoke(Weapon.Get());
}

void WeaponSelectButton::SetWeapon(Combat::Weapons::Weapon* weapon) {
    Weapon = weapon;
    // A button shows a weapon or a template, so setting one clears the other.
    weaponTemplate_ = nullptr;
    UpdateView();
}

void WeaponSelectButton::SetWeaponTemplate(const Engine::Template* weaponTemplate) {
    Weapon = nullptr;
    weaponTemplate_ = weaponTemplate;
    UpdateView();
}

void WeaponSelectButton::UpdateView() {
    // Before OnCreate has found the button there is nothing to draw on; the weapon or template is
    // already stored and OnStart draws it.
    if (!button_) return;
    const Combat::Weapons::Weapon* weapon = Weapon.Get();
    if (!weapon) {
        const Engine::Template* shown = weaponTemplate_;
        if (Engine::Image* icon = Icon.Get()) icon->SetSprite(shown ? WeaponTemplateInfo::Icon(*shown) : nullptr);
        if (Engine::TextField* text = text_.Get()) text->Text = shown ? WeaponTemplateInfo::Name(*shown) : "";
        // A template has no heat, so a mask left from an earlier weapon is emptied.
        if (Engine::Image* mask = CooldownMask.Get()) mask->FillAmount = 0;
        if (shown && IsSelected) SetNormalColor(selectedButtonColor_);
        return;
    }
    if (Engine::Image* icon = Icon.Get()) icon->SetSprite(weapon->Icon);
    if (Engine::TextField* text = text_.Get()) text->Text = weapon->Name;
    UpdateHeat();
    if (IsSelected) SetNormalColor(selectedButtonColor_);
}

Engine::Color WeaponSelectButton::OverlayColor(float fill, bool overheated, Engine::Color hotColor) {
    // An overheated weapon keeps the full hot colour while its temperature falls, until the flag
    // clears.
    if (overheated) return hotColor;
    // Blends each channel: with the default hot colour, fill 0.5 gives red 0.75, green 0.375 and
    // blue 0.3.
    const float t = std::clamp(fill, 0.0f, 1.0f);
    return {COLD_OVERLAY_COLOR.r + (hotColor.r - COLD_OVERLAY_COLOR.r) * t,
            COLD_OVERLAY_COLOR.g + (hotColor.g - COLD_OVERLAY_COLOR.g) * t,
            COLD_OVERLAY_COLOR.b + (hotColor.b - COLD_OVERLAY_COLOR.b) * t,
            COLD_OVERLAY_COLOR.a + (hotColor.a - COLD_OVERLAY_COLOR.a) * t};
}

void WeaponSelectButton::UpdateHeat() {
    const Combat::Weapons::Weapon* weapon = Weapon.Get();
    if (!weapon) return;
    const float fill = weapon->WeaponTemperature() * HEAT_TO_FILL;
    if (Engine::Image* mask = CooldownMask.Get()) mask->FillAmount = fill;
    if (Engine::Image* overlay = CooldownOverlay.Get())
        overlay->SetColor(OverlayColor(fill, weapon->IsWeaponHot(), WeaponHotColor));
}

void WeaponSelectButton::OnAfterUpdate() { UpdateHeat(); }

void WeaponSelectButton::MoveTo(float y, float duration, float delay, Engine::Ease ease, bool interactableAtEnd) {
    Engine::LayoutRect* rect = rect_.Get();
    if (!rect) return;
    // Clicks are off during the slide; only a slide that asks for it turns them on again at the
    // end.
    if (Engine::Button* button = button_.Get()) button->SetInteractable(false);
    // Ends an earlier slide so that two do not write the same position.
    Engine::Tweens::Kill(rect);
    // The callbacks hold a reference and test it on each call, as the rectangle may be gone before
    // the slide ends.
    const Engine::Ref<Engine::LayoutRect> target = rect;
    auto tween = Engine::Tweens::FloatTo([target] { return target ? target->AnchoredPosition().y : 0.0f; },
                                         [target](float value) {
                                             if (Engine::LayoutRect* r = target.Get())
                                                 r->SetAnchoredPosition({r->AnchoredPosition().x, value});
                                         },
                                         y, duration);
    // Unscaled time keeps the slide running while game time is slowed or stopped.
    tween->SetTarget(rect).SetEase(ease).SetDelay(delay).SetUnscaledTime();
    if (interactableAtEnd) {
        const Engine::Ref<Engine::Button> button = button_;
        tween->OnComplete([button] {
            if (Engine::Button* b = button.Get()) b->SetInteractable(true);
        });
    }
}

void WeaponSelectButton::Show(float animationDuration, float delay, bool resetPosition) {
    // With resetPosition the slide starts from below; without it, from wherever the button is now.
    if (Engine::LayoutRect* rect = rect_.Get(); rect && resetPosition)
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, hiddenPositionY_});
    MoveTo(defaultPositionY_, animationDuration, delay, Engine::Ease::OutCirc, true);
}

void WeaponSelectButton::Hide(float animationDuration, float delay) {
    // The button stays unclickable after hiding until Show() has finished.
    MoveTo(hiddenPositionY_, animationDuration, delay, Engine::Ease::InCirc, false);
}

}  // namespace KorVane::Combat::Weapons
