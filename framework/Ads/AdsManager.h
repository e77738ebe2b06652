#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdTypes.h"
#include "engine/ads/BannerAd.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"
#include "framework/Ads/AdsManagerState.h"
#include "framework/Ads/AdsMode.h"
#include "framework/Helpers/SingletonOnlyManualCreationAllowed.h"

namespace KorVane::Ads {

// The one way into the ads service: initialises it once consent is settled, keeps one
// interstitial and one rewarded ad loaded, shows the banner, retries failed loads of each
// kind a bounded number of times, reloads after a long pause, and raises the events the ad
// buttons and the level-end screens listen to. The trigger recorded at each show tells the
// listeners of the shared close and reward events whether the ad was theirs.
class AdsManager : public Helpers::SingletonOnlyManualCreationAllowed<AdsManager> {
    BRAKMOR_REFLECTED(AdsManager, Engine::Component)

public:
    static constexpr const char* BANNER_TEST_UNIT_ID = "test-banner";
    static constexpr const char* INTERSTITIAL_TEST_UNIT_ID = "test-interstitial";
    static constexpr const char* REWARDED_TEST_UNIT_ID = "test-rewarded";
    static constexpr const char* TEST_KEYWORD = "sample-app";
    static constexpr const char* DEFAULT_INTERSTITIAL_AD_TRIGGER_ID = "interstitial-ad-trigger-id-not-used";
    static constexpr const char* DEFAULT_REWARDED_AD_TRIGGER_ID = "rewarded-ad-trigger-id-not-used";
    static constexpr int MAX_TRIES_TO_LOAD_AD_AFTER_ERROR = 5;
    static constexpr float INTERSTITIAL_RETRY_DELAY = 2.0f;
    static constexpr float REWARDED_RETRY_DELAY = 2.3f;
    static constexpr double LONG_PAUSE_SECONDS = 120;

    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // The UTC clock of the long-pause rule (tests replace it); none: the system clock.
    static void SetClock(Clock clock);

    // Tunable fields.
    bool ContinousAdPreLoading = true;
    AdsMode Mode = AdsMode::ShowTestAds;
    std::string AndroidBannerUnitID;
    std::string AndroidInterstitalUnitID;
    std::string AndroidRewardedUnitID;
    Engine::BannerPosition BannerPosition = Engine::BannerPosition::Bottom;

    AdsManager();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;
    void OnDestroy() override;

    // Nothing when already initialised or waiting; waits for consent to be settled.
    void Initialize();

    bool LoadInterstitialAd(bool forceReload);
    void LoadInterstitialAd() { LoadInterstitialAd(true); }
    bool LoadRewardedAd(bool forceReload);
    void LoadRewardedAd() { LoadRewardedAd(true); }
    bool ShowInterstitialAd(const std::string& trigger = DEFAULT_INTERSTITIAL_AD_TRIGGER_ID);
    bool ShowRewardedAd(const std::string& trigger = DEFAULT_REWARDED_AD_TRIGGER_ID);
    void ResetTrigger() { trigger_.clear(); }
    bool LoadAndShowBannerAd();
    // The banner's height in screen pixels (0 without a banner).
    float GetBannerHeightInPixels() const;

    bool AdsAllowed() const { return Mode != AdsMode::DontShowAds; }
    bool IsInitialized() const { return HasFlag(state_, AdsManagerState::Initialized); }
    bool IsInterstitialAdLoaded() const { return interstitialAd_ && interstitialAd_->CanShowAd(); }
    bool IsRewardedAdLoaded() const { return rewardedAd_ && rewardedAd_->CanShowAd(); }
    bool IsBannerVisible() const { return bannerVisible_; }
    Engine::BannerAd* BannerView() const { return bannerView_.get(); }
    AdsManagerState State() const { return state_; }
    const std::string& Trigger() const { return trigger_; }
    // Whether the interstitial of the last show was seen: false when showing it failed.
    bool WasInterstitialAdShown() const { return interstitialShown_; }
    bool IsTestMode() const { return testMode_; }
    bool IsWaitingForConsent() const { return waitingForConsent_; }
    int FailedToLoadAdCounter(AdKind kind) const { return failed_[static_cast<size_t>(kind)]; }
    // Seconds until a retry of the kind, or none.
    std::optional<float> PendingRetry(AdKind kind) const;

    std::string GetBannerUnitID() const;
    std::string GetInterstitalUnitID() const;
    std::string GetRewardedUnitID() const;
    const Engine::AdRequest& GetDefaultAdRequest();

    Engine::Event<> OnInitializationFailedEvent;
    Engine::Event<> OnInitializationCompleteEvent;
    Engine::Event<Engine::BannerAd&> OnBannerAdLoadedAndShownEvent;
    Engine::Event<> OnBannerAdLoadingFailedEvent;
    Engine::Event<> OnInterstitialAdLoadedEvent;
    // Also raised when showing the interstitial failed, so a screen waiting for it goes on.
    Engine::Event<> OnInterstitialAdClosedEvent;
    Engine::Event<> OnRewardedAdLoadedEvent;
    Engine::Event<Engine::AdReward> OnRewardedAdRewardGrantedEvent;
    Engine::Event<> OnRewardedAdClosedEvent;
    // Also raised when showing the rewarded ad failed.
    Engine::Event<> OnRewardedAdFailedToLoadEvent;

private:
    void InitializeService();
    void OnInitialized(bool succeeded);
    void OnInterstitialLoaded(std::shared_ptr<Engine::InterstitialAd> ad, const Engine::AdError* error);
    void OnRewardedLoaded(std::shared_ptr<Engine::RewardedAd> ad, const Engine::AdError* error);
    void OnFullScreenClosed(AdKind kind, const Engine::FullScreenAd* ad);
    void OnFullScreenFailed(AdKind kind, const Engine::FullScreenAd* ad, const Engine::AdError& error);
    void OnBannerLoaded(const Engine::BannerAd* banner);
    void OnBannerFailed(const Engine::BannerAd* banner, const Engine::AdError& error);
    // Counts a failure of the kind and, with preloading, schedules its retry while tries are left.
    void CountFailure(AdKind kind, bool retry);
    void DestroyAd(AdKind kind);
    static std::chrono::system_clock::time_point Now();

    AdsManagerState state_ = AdsManagerState::NotInitialized;
    bool testMode_ = true;
    bool initializing_ = false;
    bool waitingForConsent_ = false;
    std::array<int, 3> failed_{};
    std::array<std::optional<float>, 3> retryIn_{};
    std::chrono::system_clock::time_point pauseTime_;
    std::shared_ptr<Engine::BannerAd> bannerView_;
    bool bannerVisible_ = false;
    std::shared_ptr<Engine::InterstitialAd> interstitialAd_;
    std::shared_ptr<Engine::RewardedAd> rewardedAd_;
    std::optional<Engine::AdRequest> adRequest_;
    std::string trigger_;
    bool interstitialShown_ = false;
    Engine::Subscription consentSubscription_;
};

}  // namespace KorVane::Ads
