#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "framework/Wallet/Currency.h"
#include "framework/Wallet/IWalletView.h"

namespace KorVane::Wallet {

class Wallet;

// The balance of one wallet on screen. Its figure may lag the balance while coins fly to it;
// immediate deposits gathered in a frame rise as one signed text after the frame's updates.
class WalletView : public Engine::Component, public IWalletView {
    BRAKMOR_REFLECTED(WalletView, Engine::Component)

public:
    // The coins fly to this icon and take its size.
    Engine::Ref<Engine::Image> CurrencyIcon;
    Engine::Ref<Engine::TextField> AmountText;
    Engine::TemplateRef FloatingCurrencyTemplate;  // a FloatingCurrency
    Engine::TemplateRef VanishingTextTemplate;     // a FloatingText
    Engine::AssetRef<KorVane::Wallet::Currency> Currency;

    std::int32_t ActualAmount() const;
    std::int32_t DisplayAmount() const { return displayAmount_; }
    void SetDisplayAmount(std::int32_t amount);
    KorVane::Wallet::Wallet* GetWallet() const { return wallet_; }

    const KorVane::Wallet::Currency* ViewCurrency() const override { return Currency.get(); }
    const KorVane::Wallet::Wallet* ShownWallet() const override { return wallet_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnAfterUpdate() override;

    // One arriving coin.
    virtual void DepositAmount(std::int32_t amount);
    void DepositAmountImmediately(std::int32_t amount) override;
    void WithdrawAmount(std::int32_t amount) override;
    virtual void PlayVanishingTextAnimation(std::int32_t amount);
    virtual void UpdateDisplayText();
    // The icon shows the view's currency.
    void UpdateCurrencyIcon();

private:
    KorVane::Wallet::Wallet* wallet_ = nullptr;
    std::int32_t displayAmount_ = 0;
    std::int32_t deltaDepositedAmount_ = 0;
};

}  // namespace KorVane::Wallet
