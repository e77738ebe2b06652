/*
 * Ties a UI button to the ads manager's interstitial events and pays GiftAmount of Currency once
 * an ad started here has been seen and closed. OnCreate subscribes and disables the button, a
 * loaded ad enables it and starts the pulse, and a click shows the ad. The close event then pays,
 * disables the button and, unless ContinousAdPreLoading is set, asks for the next ad. The
 * manager's events also arrive for interstitials started elsewhere, so the trigger id decides
 * whether the gift is due.
 */
#include "framework/Ads/InterstitialGiftButton.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/Ads/AdsManager.h"
#include "framework/Wallet/WalletsManager.h"

namespace KorVane::Ads {

BRAKMOR_REFLECT(InterstitialGiftButton) {
    type.Field("GiftAmount", &InterstitialGiftButton::GiftAmount).Field("Currency", &InterstitialGiftButton::Currency);
}

void InterstitialGiftButton::OnCreate() {
    button_ = Owner().GetComponent<Engine::Button>();
    const Engine::Ref<InterstitialGiftButton> self(this);
    if (Engine::Button* b = button_.Get()) {
        subscriptions_.push_back(b->OnClick.SubscribeScoped([self] {
            if (self) self->OnButtonClicked();
        }));
        // Stays disabled until OnStart or the loaded event finds an ad ready.
        b->SetInteractable(false);
    }
    AdsManager* manager = AdsManager::Instance();
    if (!manager) return;
    subscriptions_.push_back(manager->OnInitializationCompleteEvent.SubscribeScoped([self] {
        if (self) self->OnAdsManagerInitialized();
    }));
    subscriptions_.push_back(manager->OnInterstitialAdLoadedEvent.SubscribeScoped([self] {
        if (self) self->OnInterstitialAdLoaded();
    }));
    subscriptions_.push_back(manager->OnInterstitialAdClosedEvent.SubscribeScoped([self] {
        if (self) self->OnInterstitialAdClosed();
    }));
}

void InterstitialGiftButton::OnStart() {
    // An interstitial that loaded before this button existed makes it usable at once.
    if (const AdsManager* manager = AdsManager::Instance(); manager && manager->IsInterstitialAdLoaded())
        OnInterstitialAdLoaded();
}

void InterstitialGiftButton::OnDestroy() {
    StopAnimation();
    subscriptions_.clear();
}

void InterstitialGiftButton::OnButtonClicked() {
    AdsManager* manager = AdsManager::Instance();
    // On true the close event does the rest. On false the button is disabled until the next loaded
    // event, and a load is requested.
    if (manager && manager->ShowInterstitialAd(AD_TRIGGER_ID)) return;
    if (Engine::Button* b = button_.Get()) b->SetInteractable(false);
    StopAnimation();
    if (manager) manager->LoadInterstitialAd(true);
}

void InterstitialGiftButton::OnAdsManagerInitialized() {
    AdsManager* manager = AdsManager::Instance();
    if (manager && !manager->ContinousAdPreLoading && !manager->IsInterstitialAdLoaded())
        manager->LoadInterstitialAd(false);
}

void InterstitialGiftButton::OnInterstitialAdLoaded() {
    if (Engine::Button* b = button_.Get()) b->SetInteractable(true);
    StartAnimation();
}

void InterstitialGiftButton::OnInterstitialAdClosed() {
    AdsManager* manager = AdsManager::Instance();
    // The gift is for an ad that was seen: a show that failed also reports a close.
    if (manager && manager->Trigger() == AD_TRIGGER_ID && manager->WasInterstitialAdShown())
        if (Wallet::WalletsManager* wallets = Wallet::WalletsManager::Instance())
            wallets->DepositAmountImmediately(Currency.get(), GiftAmount);
    // Outside the gift check, so a close under another trigger id also disables the button.
    if (Engine::Button* b = button_.Get()) b->SetInteractable(false);
    StopAnimation();
    if (manager && !manager->ContinousAdPreLoading) manager->LoadInterstitialAd(false);
}

void InterstitialGiftButton::StartAnimation() {
    // OnStart and later loaded events can both get here; a second pair of tweens must not stack on
    // the same node.
    if (!animations_.empty()) return;
    Engine::SceneNode& node = Node();
    Engine::SceneNode* n = &node;
    auto scaleAxis = [n](int axis) {
        return Engine::Tweens::FloatTo([n, axis] { return axis == 0 ? n->LocalScale().x : n->LocalScale().y; },
                                       [n, axis](float v) {
                                           // The scale is read afresh and one axis replaced, so
                                           // the x and y tweens do not undo each other.
                                           Engine::Vector3 s = n->LocalScale();
                                           (axis == 0 ? s.x : s.y) = v;
                                           n->SetLocalScale(s);
                                       },
                                       1.1f, GIFT_BUTTON_ANIMATION_DURATION_PUMP);
    };
    auto x = scaleAxis(0);
    x->SetEase(Engine::Ease::InOutSine).SetLoops(Engine::Tween::Endless, Engine::LoopType::Yoyo).LinkTo(Owner());
    auto y = scaleAxis(1);
    // Y starts one pump later, so the axes move against each other: in the first 0.35 s x grows to
    // 1.1, in the next 0.35 s x shrinks back while y grows.
    y->SetEase(Engine::Ease::InOutSine)
        .SetLoops(Engine::Tween::Endless, Engine::LoopType::Yoyo)
        .SetDelay(GIFT_BUTTON_ANIMATION_DURATION_PUMP)
        .LinkTo(Owner());
    animations_.push_back(x);
    animations_.push_back(y);
}

void InterstitialGiftButton::StopAnimation() {
    for (auto& t : animations_) t->Kill(false);
    animations_.clear();
}

}  // namespace KorVane::Ads
