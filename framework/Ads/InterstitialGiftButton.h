#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "framework/Wallet/Currency.h"

namespace KorVane::Ads {

// A button that shows an interstitial and pays a small gift once it was seen and closed.
// It pulses while an interstitial is ready.
class InterstitialGiftButton : public Engine::Component {
    BRAKMOR_REFLECTED(InterstitialGiftButton, Engine::Component)

public:
    static constexpr const char* AD_TRIGGER_ID = "InterstitialGiftButton";
    static constexpr float GIFT_BUTTON_ANIMATION_DURATION_PUMP = 0.35f;

    std::int32_t GiftAmount = 1;
    Engine::AssetRef<Wallet::Currency> Currency;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void OnButtonClicked();
    void OnAdsManagerInitialized();
    void OnInterstitialAdLoaded();
    void OnInterstitialAdClosed();
    virtual void StartAnimation();
    virtual void StopAnimation();

    bool Pulsing() const { return !animations_.empty(); }
    Engine::Button* GetButton() const { return button_.Get(); }

private:
    Engine::Ref<Engine::Button> button_;
    std::vector<Engine::TweenPtr> animations_;
    std::vector<Engine::Subscription> subscriptions_;
};

}  // namespace KorVane::Ads
