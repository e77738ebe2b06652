/*
 * Shows one wallet's balance as a text figure beside a currency icon. OnEnable registers the view
 * with WalletsManager, and the wallet handed back supplies the starting figure. From then on
 * deposits and withdrawals shift the figure by their own amounts, without reading the balance
 * again. Immediate deposits are also summed until OnAfterUpdate, which turns the sum into one
 * rising text.
 */
#include "framework/Wallet/WalletView.h"

#include <charconv>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextField.h"
#include "framework/Helpers/Utils.h"
#include "framework/UI/FloatingText.h"
#include "framework/Wallet/WalletsManager.h"

namespace KorVane::Wallet {

BRAKMOR_REFLECT(WalletView) {
    type.Field("CurrencyIcon", &WalletView::CurrencyIcon)
        .Field("AmountText", &WalletView::AmountText)
        .Field("FloatingCurrencyTemplate", &WalletView::FloatingCurrencyTemplate)
        .Field("VanishingTextTemplate", &WalletView::VanishingTextTemplate)
        .Field("Currency", &WalletView::Currency);
}

std::int32_t WalletView::ActualAmount() const { return wallet_ ? wallet_->ActualAmount() : 0; }

void WalletView::SetDisplayAmount(std::int32_t amount) {
    displayAmount_ = amount;
    UpdateDisplayText();
}

void WalletView::OnEnable() {
    if (WalletsManager* manager = WalletsManager::Instance()) {
        // Registration gives null for a view already on the list; wallet_ and the figure then keep
        // their values.
        if (KorVane::Wallet::Wallet* wallet = manager->RegisterWalletView(*this)) {
            wallet_ = wallet;
            SetDisplayAmount(wallet->ActualAmount());
        }
    }
    UpdateCurrencyIcon();
}

void WalletView::UpdateCurrencyIcon() {
    const KorVane::Wallet::Currency* currency = Currency.get();
    Engine::Image* icon = CurrencyIcon.Get();
    // A currency without an icon leaves the template's picture.
    if (icon && currency && currency->Icon) icon->SetSprite(currency->Icon);
}

void WalletView::OnDisable() {
    WalletsManager* manager = WalletsManager::Instance();
    // The wallet is let go only once the manager confirms the removal. From then on ActualAmount
    // gives 0.
    if (wallet_ && manager && manager->UnsubscribeWalletView(*this)) wallet_ = nullptr;
}

void WalletView::OnAfterUpdate() {
    // Immediate deposits of 5 and 3 in one frame rise as a single 8, while 5 and -5 cancel out and
    // show nothing.
    if (deltaDepositedAmount_ == 0) return;
    PlayVanishingTextAnimation(deltaDepositedAmount_);
    deltaDepositedAmount_ = 0;
}

void WalletView::DepositAmount(std::int32_t amount) { SetDisplayAmount(displayAmount_ + amount); }

void WalletView::DepositAmountImmediately(std::int32_t amount) {
    deltaDepositedAmount_ += amount;
    SetDisplayAmount(displayAmount_ + amount);
}

void WalletView::WithdrawAmount(std::int32_t amount) { SetDisplayAmount(displayAmount_ - amount); }

void WalletView::PlayVanishingTextAnimation(std::int32_t amount) {
    WalletsManager* manager = WalletsManager::Instance();
    if (!manager || !VanishingTextTemplate) return;
    Engine::Canvas* canvas = manager->FloatingCurrencyCanvas.Get();
    Engine::SceneObject* object = Engine::World::Current().System<Engine::ObjectPool>().Spawn(
        *VanishingTextTemplate.target, canvas ? &canvas->Node() : nullptr);
    if (!object) return;
    auto* text = object->GetComponent<UI::FloatingText>();
    if (!text) return;
    // A negative sum takes the price colour, from the view's own currency or, failing that, from
    // the wallet's.
    if (amount < 0) {
        const KorVane::Wallet::Currency* currency =
            Currency ? Currency.get() : (wallet_ ? wallet_->Currency.get() : nullptr);
        if (currency) text->ColorWithoutAlpha(currency->PriceColor);
    }
    const Engine::Vector3 at = Node().Position();
    text->ScreenPosition({at.x, at.y}).Score(amount).AnimateRisingVanish(UI::FloatingText::RISING_VANISH_HEIGHT);
}

void WalletView::UpdateDisplayText() {
    Engine::TextField* text = AmountText.Get();
    if (!text) return;
    std::string& sb = Helpers::Utils::SB();
    // The longest value, -2147483648, needs 11 characters. to_chars writes no terminator, so the
    // end pointer it returns sets the length to append.
    char digits[16];
    sb.append(digits, std::to_chars(digits, digits + sizeof digits, displayAmount_).ptr);
    text->Text = sb;
}

}  // namespace KorVane::Wallet
