/*
 * Declares a view that keeps an amount and a currency and pushes them to its UI elements when told
 * to.
 */
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "framework/Wallet/Currency.h"

namespace KorVane::Wallet {

// A reward: "+N" in the currency's colour beside its icon.
class RewardView : public Engine::Component {
    BRAKMOR_REFLECTED(RewardView, Engine::Component)

public:
    // Either element may be unset; the updates then skip it.
    Engine::Ref<Engine::Image> CurrencyIcon;
    Engine::Ref<Engine::TextField> RewardAmountText;
    // Assigning this directly redraws nothing; UpdateCurrency stores and redraws.
    Engine::AssetRef<KorVane::Wallet::Currency> Currency;

    std::int32_t RewardAmount() const { return rewardAmount_; }
    // Rewrites the text only, not the icon or colour.
    void SetRewardAmount(std::int32_t amount);

    void OnStart() override;
    virtual void UpdateRewardText();
    virtual void UpdateCurrency(const Engine::AssetRef<KorVane::Wallet::Currency>& currency);
    virtual void UpdateByCurrencyValues();

private:
    std::int32_t rewardAmount_ = 0;
};

}  // namespace KorVane::Wallet
