/*
 * Shows a price and tints it by whether the matching wallet can cover it. The amount drives the
 * text, while the currency drives the icon, the colours and the balance lookup through the wallets
 * manager. The balance is read when UpdateByCurrencyValues runs; nothing here listens to the
 * wallet, so the tint lasts until the next call.
 */
#include "framework/Wallet/PriceTagView.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "framework/Wallet/WalletsManager.h"

namespace KorVane::Wallet {

BRAKMOR_REFLECT(PriceTagView) {
    type.Field("CurrencyIcon", &PriceTagView::CurrencyIcon)
        .Field("PriceAmountText", &PriceTagView::PriceAmountText)
        .Field("Currency", &PriceTagView::Currency)
        .Field("DisabledColor", &PriceTagView::DisabledColor)
        .Field("PriceAmount", &PriceTagView::priceAmount_);
}

void PriceTagView::OnStart() {
    UpdatePriceText();
    UpdateByCurrencyValues();
}

void PriceTagView::SetPriceAmount(std::int32_t amount) {
    priceAmount_ = amount;
    UpdatePriceText();
}

void PriceTagView::UpdatePriceText() {
    if (Engine::TextField* text = PriceAmountText.Get()) text->Text = "-" + std::to_string(priceAmount_);
}

void PriceTagView::UpdateCurrency(const Engine::AssetRef<KorVane::Wallet::Currency>& currency) {
    // An empty reference is ignored and the previous currency stays on show.
    if (!currency) return;
    Currency = currency;
    UpdateByCurrencyValues();
}

void PriceTagView::UpdateByCurrencyValues() {
    if (!Currency) return;
    if (Engine::Image* icon = CurrencyIcon.Get()) icon->SetSprite(Currency->Icon);
    // Without a manager or a matching wallet the tag keeps its normal colours, whereas
    // CheckEnoughCurrencyAmount answers false.
    bool interactable = true;
    if (WalletsManager* manager = WalletsManager::Instance())
        if (const KorVane::Wallet::Wallet* wallet = manager->GetWallet(Currency.get()))
            interactable = wallet->ActualAmount() >= priceAmount_;
    SetInteractable(interactable);
}

bool PriceTagView::CheckEnoughCurrencyAmount() const {
    WalletsManager* manager = WalletsManager::Instance();
    const KorVane::Wallet::Wallet* wallet = manager ? manager->GetWallet(Currency.get()) : nullptr;
    return wallet && wallet->ActualAmount() >= priceAmount_;
}

void PriceTagView::SetInteractable(bool interactable) {
    Engine::Color text = Currency ? Currency->PriceColor : Engine::Color::White();
    Engine::Color icon = Currency ? Currency->Color : Engine::Color::White();
    if (!interactable) {
        // The tint starts from the currency's own colours on each call, so repeated calls do not
        // darken it further. With the default grey, a red of 1 becomes 0.5 and alpha stays as it
        // was.
        text = text * DisabledColor;
        icon = icon * DisabledColor;
    }
    if (Engine::TextField* t = PriceAmountText.Get()) t->SetColor(text);
    if (Engine::Image* i = CurrencyIcon.Get()) i->SetColor(icon);
}

}  // namespace KorVane::Wallet
