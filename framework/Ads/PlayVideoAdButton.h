#pragma once
#include <vector>

#include "engine/ads/AdTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/Wallet/RewardView.h"

namespace KorVane::Ads {

// A reward label on a button that shows a rewarded ad and pays the reward when it is granted.
class PlayVideoAdButton : public Wallet::RewardView {
    BRAKMOR_REFLECTED(PlayVideoAdButton, Wallet::RewardView)

public:
    static constexpr const char* AD_TRIGGER_ID = "PlayVideoAdButton";

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    virtual void OnButtonClicked();
    virtual void OnAdsManagerInitialized();
    virtual void OnRewardedAdLoaded();
    virtual void OnRewardedAdClosed();
    virtual void OnRewardGranted(const Engine::AdReward& reward);

    Engine::Button* GetButton() const { return button_.Get(); }

private:
    Engine::Ref<Engine::Button> button_;
    std::vector<Engine::Subscription> subscriptions_;
};

}  // namespace KorVane::Ads
