#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "engine/math/Color.h"
#include "framework/Wallet/Currency.h"

namespace KorVane::Wallet {

// A price: "-N" in the currency's price colour, greyed out when the wallet cannot pay it.
class PriceTagView : public Engine::Component {
    BRAKMOR_REFLECTED(PriceTagView, Engine::Component)

public:
    Engine::Ref<Engine::Image> CurrencyIcon;
    Engine::Ref<Engine::TextField> PriceAmountText;
    Engine::AssetRef<KorVane::Wallet::Currency> Currency;
    // Multiplied into both colours when not interactable.
    Engine::Color DisabledColor{0.5f, 0.5f, 0.5f, 1};

    std::int32_t PriceAmount() const { return priceAmount_; }
    void SetPriceAmount(std::int32_t amount);

    void OnStart() override;
    virtual void UpdatePriceText();
    virtual void UpdateCurrency(const Engine::AssetRef<KorVane::Wallet::Currency>& currency);
    virtual void UpdateByCurrencyValues();
    // False without a wallets manager or a wallet of the currency; else whether it can pay.
    virtual bool CheckEnoughCurrencyAmount() const;
    virtual void SetInteractable(bool interactable);

private:
    std::int32_t priceAmount_ = 0;
};

}  // namespace KorVane::Wallet
