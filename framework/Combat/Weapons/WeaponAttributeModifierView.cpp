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
void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* o = object.Get()) o->SetActive(active);
}

void SetInteractable(const Engine::Ref<Engine::Button>& button, bool interactable) {
    if (Engine::Button* b = button.Get()) b->SetInteractable(interactable);
}
}  // namespace

void WeaponAttributeModifierView::OnCreate() {
    if (Engine::Button* b = PlusButton.Get()) plus_ = b->OnClick.SubscribeScoped([this] { IncreaseStep(); });
    if (Engine::Button* b = MinusButton.Get()) minus_ = b->OnClick.SubscribeScoped([this] { DecreaseStep(); });
    if (Engine::Button* b = UnlockButton.Get()) unlock_ = b->OnClick.SubscribeScoped([this] { Unlock(); });
}

void WeaponAttributeModifierView::OnDestroy() {
    plus_.Reset();
    minus_.Reset();
    unlock_.Reset();
}

void WeaponAttributeModifierView::Initialize(WeaponAttributes& attributes, WeaponAttributeModifier& modifier) {
    attributes_ = &attributes;
    modifier_ = &modifier;
    UpdateView();
}

void WeaponAttributeModifierView::UpdateView() {
    if (!modifier_) return;
    if (Engine::TextField* name = AttributeNameText.Get()) name->Text = modifier_->DisplayName;
    const bool unlocked = modifier_->IsUnlocked();
    SetActive(UnlockedView, unlocked);
    SetActive(LockedView, !unlocked);
    if (!unlocked) {
        if (Wallet::PriceTagView* tag = PriceTagView.Get()) tag->SetPriceAmount(modifier_->UnlockCost);
        UpdateInteractableAfterCurrencyAmountChanged();
        return;
    }
    if (UI::TwoWayStepperGauge* gauge = Gauge.Get()) {
        gauge->SetStepsCount(std::max(0, modifier_->StepsCount));
        gauge->SetStep(modifier_->Step());
    }
    CheckButtonsInteractable();
}

void WeaponAttributeModifierView::IncreaseStep() {
    if (!attributes_ || !modifier_ || !attributes_->CanUpgrade()) return;
    if (!modifier_->Increase()) return;
    if (UI::TwoWayStepperGauge* gauge = Gauge.Get()) gauge->SetStep(modifier_->Step());
    CheckButtonsInteractable();
    OnUpgraded.Invoke(*attributes_);
}

void WeaponAttributeModifierView::DecreaseStep() {
    if (!attributes_ || !modifier_ || !attributes_->CanDowngrade()) return;
    if (!modifier_->Decrease()) return;
    if (UI::TwoWayStepperGauge* gauge = Gauge.Get()) gauge->SetStep(modifier_->Step());
    CheckButtonsInteractable();
    OnDowngraded.Invoke(*attributes_);
}

void WeaponAttributeModifierView::Unlock() {
    if (!attributes_ || !modifier_ || modifier_->IsUnlocked()) return;
    Wallet::WalletsManager* wallets = Wallet::WalletsManager::Instance();
    const Wallet::PriceTagView* tag = PriceTagView.Get();
    if (!wallets || !tag || !wallets->WithdrawAmount(tag->Currency.get(), tag->PriceAmount())) return;
    modifier_->Unlock();
    attributes_->MaxUpgradePoints += UPGRADE_POINTS_PER_UNLOCK;
    UpdateView();
    OnUnlocked.Invoke();
}

void WeaponAttributeModifierView::CheckButtonsInteractable() {
    if (!attributes_ || !modifier_) return;
    SetInteractable(MinusButton, attributes_->CanDowngrade() && modifier_->CanDecrease());
    SetInteractable(PlusButton, attributes_->CanUpgrade() && modifier_->CanIncrease());
}

void WeaponAttributeModifierView::UpdateInteractableAfterCurrencyAmountChanged() {
    Wallet::PriceTagView* tag = PriceTagView.Get();
    if (!tag) return;
    const bool enough = tag->CheckEnoughCurrencyAmount();
    if (Engine::TextField* text = UnlockText.Get())
        text->SetColor(enough && tag->Currency ? tag->Currency->PriceColor : tag->DisabledColor);
    tag->SetInteractable(enough);
    SetInteractable(UnlockButton, enough);
}

}  // namespace KorVane::Combat::Weapons
