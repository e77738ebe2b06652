/*
 * Ties a UI button to the ads manager's rewarded ad events. OnCreate subscribes and disables the
 * button, a loaded ad enables it, and a click shows the ad. Payment hangs on the reward event
 * alone. The close event just disables the button and, unless ContinousAdPreLoading is set, asks
 * for the next ad, so a close without a reward pays nothing.
 */
#include "framework/Ads/PlayVideoAdButton.h"

#include "engine/core/SceneObject.h"
#include "framework/Ads/AdsManager.h"
#include "framework/Wallet/WalletsManager.h"

namespace KorVane::Ads {

BRAKMOR_REFLECT(PlayVideoAdButton) {}

void PlayVideoAdButton::OnCreate() {
    button_ = Owner().GetComponent<Engine::Button>();
    // Each callback tests this Ref before using it, so a call that finds it empty does nothing.
    const Engine::Ref<PlayVideoAdButton> self(this);
    if (Engine::Button* b = button_.Get()) {
        subscriptions_.push_back(b->OnClick.SubscribeScoped([self] {
            if (self) self->OnButtonClicked();
        }));
        b->SetInteractable(false);
    }
    AdsManager* manager = AdsManager::Instance();
    if (!manager) return;
    subscriptions_.push_back(manager->OnInitializationCompleteEvent.SubscribeScoped([self] {
        if (self) self->OnAdsManagerInitialized();
    }));
    subscriptions_.push_back(manager->OnRewardedAdLoadedEvent.SubscribeScoped([self] {
        if (self) self->OnRewardedAdLoaded();
    }));
    subscriptions_.push_back(manager->OnRewardedAdClosedEvent.SubscribeScoped([self] {
        if (self) self->OnRewardedAdClosed();
    }));
    subscriptions_.push_back(manager->OnRewardedAdRewardGrantedEvent.SubscribeScoped([self](Engine::AdReward reward) {
        if (self) self->OnRewardGranted(reward);
    }));
}

void PlayVideoAdButton::OnStart() {
    RewardView::OnStart();
    // A rewarded ad that loaded before this button existed makes it usable at once.
    if (const AdsManager* manager = AdsManager::Instance(); manager && manager->IsRewardedAdLoaded())
        OnRewardedAdLoaded();
}

void PlayVideoAdButton::OnDestroy() { subscriptions_.clear(); }

void PlayVideoAdButton::OnButtonClicked() {
    AdsManager* manager = AdsManager::Instance();
    // On true the button waits for the close event; on false it is disabled at once and a load
    // requested, so the next loaded event brings it back.
    if (manager && manager->ShowRewardedAd(AD_TRIGGER_ID)) return;
    if (Engine::Button* b = button_.Get()) b->SetInteractable(false);
    if (manager) manager->LoadRewardedAd(true);
}

void PlayVideoAdButton::OnAdsManagerInitialized() {
    AdsManager* manager = AdsManager::Instance();
    if (manager && !manager->ContinousAdPreLoading && !manager->IsRewardedAdLoaded()) manager->LoadRewardedAd(false);
}

void PlayVideoAdButton::OnRewardedAdLoaded() {
    if (Engine::Button* b = button_.Get()) b->SetInteractable(true);
}

void PlayVideoAdButton::OnRewardedAdClosed() {
    if (Engine::Button* b = button_.Get()) b->SetInteractable(false);
    AdsManager* manager = AdsManager::Instance();
    if (manager && !manager->ContinousAdPreLoading) manager->LoadRewardedAd(false);
}

// Rewards earned under another trigger id arrive here too and are dropped. The amount paid comes
// from RewardAmount(); the ad's own reward is ignored.
void PlayVideoAdButton::OnRewardGranted(const Engine::AdReward&) {
    const AdsManager* manager = AdsManager::Instance();
    if (!manager || manager->Trigger() != AD_TRIGGER_ID) return;
    if (Wallet::WalletsManager* wallets = Wallet::WalletsManager::Instance())
        wallets->DepositAmountImmediately(Currency.get(), RewardAmount());
}

}  // namespace KorVane::Ads
