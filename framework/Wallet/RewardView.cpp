/*
 * Writes a reward amount and its currency's look into a text and an icon. The amount and the
 * currency refresh separately, and OnStart runs both so that values loaded from content appear.
 */
#include "framework/Wallet/RewardView.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"

namespace KorVane::Wallet {

BRAKMOR_REFLECT(RewardView) {
    type.Field("CurrencyIcon", &RewardView::CurrencyIcon)
        .Field("RewardAmountText", &RewardView::RewardAmountText)
        .Field("Currency", &RewardView::Currency)
        .Field("RewardAmount", &RewardView::rewardAmount_);
}

void RewardView::OnStart() {
    UpdateRewardText();
    UpdateByCurrencyValues();
}

void RewardView::SetRewardAmount(std::int32_t amount) {
    rewardAmount_ = amount;
    UpdateRewardText();
}

void RewardView::UpdateRewardText() {
    if (Engine::TextField* text = RewardAmountText.Get()) text->Text = "+" + std::to_string(rewardAmount_);
}

void RewardView::UpdateCurrency(const Engine::AssetRef<KorVane::Wallet::Currency>& currency) {
    // An empty reference leaves the current currency and its look in place.
    if (!currency) return;
    Currency = currency;
    UpdateByCurrencyValues();
}

void RewardView::UpdateByCurrencyValues() {
    // Without a currency the icon and text colour stay as they were set up.
    if (!Currency) return;
    if (Engine::Image* icon = CurrencyIcon.Get()) icon->SetSprite(Currency->Icon);
    if (Engine::TextField* text = RewardAmountText.Get()) text->SetColor(Currency->Color);
}

}  // namespace KorVane::Wallet
