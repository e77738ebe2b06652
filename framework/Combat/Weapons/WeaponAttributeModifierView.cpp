/*
 * Runs one attribute row: button clicks change the modifier's step or unlock it, and the row
 * redraws itself from the modifier afterwards. Initialize gives the row its attributes and
 * modifier; until then the step, unlock and redraw methods return without effect. A step needs
 * both the weapon's agreement, as points are shared by its attributes, and the modifier's own.
 * Events fire last, when the state and the row are already up to date.
 */
#include "framework/Combat/Weapons/WeaponAttributeModifierView.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "framework/Combat/Weapons/WeaponAttributes.h"
#include "framework/Wallet/WalletsManager.h"

namespace KorVane::Combat::Weapons {

BRAKMOR_REFLECT(WeaponAttributeModifierView) {
    type.Field("AttributeNameText", &WeaponAttributeModifierView::AttributeNameText)
        .Field("UnlockedView", &WeaponAttributeModifierView::UnlockedView)
        .Field("PlusButton", &WeaponAttributeModifierView::PlusButton)
        .Field("MinusButton", &WeaponAttributeModifierView::MinusButton)
        .Field("Gauge", &WeaponAttributeModifierView::Gauge)
        .Field("LockedView", &WeaponAttributeModifierView::LockedView)
        .Field("UnlockButton", &WeaponAttributeModifierView::UnlockButton)
        .Field("UnlockText", &WeaponAttributeModifierView::UnlockText)
        .Field("PriceTagView", &WeaponAttributeModifierView::PriceTagView);
}

namespace {
// A reference left unset is skipped, so a row may lack some of its parts.
void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* o = object.Get()) o->SetActive(active);
}

void SetInteractable(const Engine::Ref<Engine::Button>& button, bool interactable) {
    if (Engine::Button* b = button.Get()) b->SetInteractable(interactable);
}
}  // namespace

// The handlers capture this, so the subscriptions are kept in members and released in OnDestroy.
void WeaponAttributeModifierView::OnCreate() {
    if (Engine::Button* b = PlusButton.Get()) plusClick_ = b->OnClick.SubscribeScoped([this] { IncreaseStep(); });
    if (Engine::Button* b = MinusButton.Get()) minusClick_ = b->OnClick.SubscribeScoped([this] { DecreaseStep(); });
    if (Engine::Button* b = UnlockButton.Get()) unlockClick_ = b->OnClick.SubscribeScoped([this] { Unlock(); });
}

void WeaponAttributeModifierView::OnDestroy() {
    plusClick_.Reset();
    minusClick_.Reset();
    unlockClick_.Reset();
}

// Keeps plain pointers, not copies. The modifier lives inside the Attributes vector, so adding or
// removing elements while a row is bound could leave the pointer dangling.
void WeaponAttributeModifierView::Initialize(WeaponAttributes& attributes, WeaponAttributeModifier& modifier) {
    weaponAttributes_ = &attributes;
    weaponAttributeModifier_ = &modifier;
    UpdateView();
}

void WeaponAttributeModifierView::UpdateView() {
    const WeaponAttributeModifier* modifier = weaponAttributeModifier_;
    if (!modifier) return;
    if (Engine::TextField* name = AttributeNameText.Get()) name->Text = modifier->DisplayName;
    const bool unlocked = modifier->IsUnlocked();
    SetActive(UnlockedView, unlocked);
    SetActive(LockedView, !unlocked);
    if (!unlocked) {
        // The price goes to the tag first, because the affordability check and Unlock() both work
        // from the tag.
        if (Wallet::PriceTagView* price = PriceTagView.Get()) price->SetPriceAmount(modifier->UnlockCost);
        UpdateInteractableAfterCurrencyAmountChanged();
        return;
    }
    if (UI::TwoWayStepperGauge* gauge = Gauge.Get()) {
        gauge->SetStepsCount(std::max(0, modifier->StepsCount));
        gauge->SetStep(modifier->Step());
    }
    CheckButtonsInteractable();
}

void WeaponAttributeModifierView::IncreaseStep() {
    WeaponAttributes* attributes = weaponAttributes_;
    WeaponAttributeModifier* modifier = weaponAttributeModifier_;
    // CanUpgrade() looks at the sum over all attributes: with 2 points and two attributes at step
    // 1, neither can rise until one is lowered.
    if (!attributes || !modifier || !attributes->CanUpgrade()) return;
    // A step refused (locked, or at the top) is no upgrade to report.
    if (!modifier->Increase()) return;
    if (UI::TwoWayStepperGauge* gauge = Gauge.Get()) gauge->SetStep(modifier->Step());
    CheckButtonsInteractable();
    OnUpgraded.Invoke(*attributes);
}

void WeaponAttributeModifierView::DecreaseStep() {
    WeaponAttributes* attributes = weaponAttributes_;
    WeaponAttributeModifier* modifier = weaponAttributeModifier_;
    // CanDowngrade() holds while the used points are above 0. One attribute may thus go to -1 once
    // another stands at 1, but from a total of 0 no step down is taken here.
    if (!attributes || !modifier || !attributes->CanDowngrade()) return;
    if (!modifier->Decrease()) return;
    if (UI::TwoWayStepperGauge* gauge = Gauge.Get()) gauge->SetStep(modifier->Step());
    CheckButtonsInteractable();
    OnDowngraded.Invoke(*attributes);
}

void WeaponAttributeModifierView::Unlock() {
    WeaponAttributes* attributes = weaponAttributes_;
    WeaponAttributeModifier* modifier = weaponAttributeModifier_;
    const Wallet::PriceTagView* price = PriceTagView.Get();
    // Unlocking twice would charge twice and mint points.
    if (!attributes || !modifier || !price || modifier->IsUnlocked()) return;
    Wallet::WalletsManager* wallets = Wallet::WalletsManager::Instance();
    // The withdrawal is the last test, so a refused unlock costs nothing. The amount taken is the
    // one on the price tag.
    if (!wallets || !wallets->WithdrawAmount(price->Currency.get(), price->PriceAmount())) return;
    modifier->Unlock();
    // The points are added before UpdateView() so that the plus button is judged by the new total.
    attributes->MaxUpgradePoints += UNLOCK_UPGRADE_POINTS;
    UpdateView();
    OnUnlocked.Invoke();
}

// Each button needs the weapon's points and the modifier's range to allow the step. A step in
// another row changes the shared points, so this may need calling here too.
void WeaponAttributeModifierView::CheckButtonsInteractable() {
    const WeaponAttributes* attributes = weaponAttributes_;
    const WeaponAttributeModifier* modifier = weaponAttributeModifier_;
    if (!attributes || !modifier) return;
    SetInteractable(MinusButton, attributes->CanDowngrade() && modifier->CanDecrease());
    SetInteractable(PlusButton, attributes->CanUpgrade() && modifier->CanIncrease());
}

void WeaponAttributeModifierView::UpdateInteractableAfterCurrencyAmountChanged() {
    Wallet::PriceTagView* price = PriceTagView.Get();
    if (!price) return;
    const bool enough = price->CheckEnoughCurrencyAmount();
    // The text takes the currency's own colour when the price can be paid; without a currency it
    // stays in the disabled colour.
    if (Engine::TextField* text = UnlockText.Get())
        text->SetColor(enough && price->Currency ? price->Currency->PriceColor : price->DisabledColor);
    price->SetInteractable(enough);
    SetInteractable(UnlockButton, enough);
}

}  // namespace KorVane::Combat::Weapons
