/*
 * Takes ads from settled consent to display and back to loading. OnStart leads through Initialize
 * and InitializeService to OnInitialized, whose Initialized flag the load methods and the banner
 * require. A full-screen ad then cycles through load, show, close or failure, destruction and the
 * next load. Three shared records steer this: state_ marks loads in flight, failed_ counts
 * failures by kind, and retryIn_ holds the delays that OnUpdate counts down. Callbacks handed to
 * the engine capture a Ref and test it first, so an answer that outlives the manager is dropped.
 */
#include "framework/Ads/AdsManager.h"

#include <algorithm>

#include "engine/ads/AdService.h"
#include "engine/ads/ConsentService.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "framework/Debugging/DebugText.h"

namespace KorVane::Ads {

using Debugging::DebugText;

namespace {
// Kept outside the class instance because the constructor already reads it through the static
// Now(). Replacing it later does not alter a pauseTime_ taken before.
AdsManager::Clock clock;

std::string Product() { return Engine::AdService::ProductName(); }

// AdKind values 0 to 2 are used directly as positions in the three-slot arrays failed_ and
// retryIn_, so a further kind needs larger arrays.
size_t Index(AdKind kind) { return static_cast<size_t>(kind); }

void LogAdError(const std::string& message) { DebugText::LogError(message, 21, true, true); }
}  // namespace

BRAKMOR_REFLECT(AdsManager) {
    type.Field("ContinousAdPreLoading", &AdsManager::ContinousAdPreLoading)
        .Field("Mode", &AdsManager::Mode)
        .Field("AndroidBannerUnitID", &AdsManager::AndroidBannerUnitID)
        .Field("AndroidInterstitalUnitID", &AdsManager::AndroidInterstitalUnitID)
        .Field("AndroidRewardedUnitID", &AdsManager::AndroidRewardedUnitID)
        .Field("BannerPosition", &AdsManager::BannerPosition);
    // The cast picks the overload without parameters; the bare name would be ambiguous. That
    // overload forces a reload.
    type.Method("LoadInterstitialAd", static_cast<void (AdsManager::*)()>(&AdsManager::LoadInterstitialAd));
    type.Method("LoadRewardedAd", static_cast<void (AdsManager::*)()>(&AdsManager::LoadRewardedAd));
}

void AdsManager::SetClock(Clock c) { clock = std::move(c); }

std::chrono::system_clock::time_point AdsManager::Now() { return clock ? clock() : std::chrono::system_clock::now(); }

// A pause before initialisation is not recorded, so until the first recorded one the time away is
// measured from construction.
AdsManager::AdsManager() : pauseTime_(Now()) {}

void AdsManager::OnCreate() {
    SingletonOnlyManualCreationAllowed::OnCreate();
    // Settled once here: changing Mode afterwards affects neither the unit identifiers nor the
    // keyword. A debug build turns test mode on even for Productive.
    testMode_ = Mode == AdsMode::ShowTestAds || Engine::AdService::IsDebugBuild();
}

void AdsManager::OnStart() {
    if (!IsRegisteredInstance()) return;
    // The handlers below change plain members without locking, so main-thread delivery is
    // requested before anything can raise an event.
    Engine::AdService::Current().RaiseAdEventsOnMainThread(true);
    Initialize();
}

void AdsManager::OnDestroy() {
    consentSubscription_.Reset();
    SingletonOnlyManualCreationAllowed::OnDestroy();
}

void AdsManager::Initialize() {
    // Covers the three phases in which a second start would be a duplicate: done, service still
    // answering, consent still open. After a failed initialisation none of them holds, so a new
    // call tries again.
    if (state_ != AdsManagerState::NotInitialized || initializing_ || waitingForConsent_) return;
    if (Mode == AdsMode::DontShowAds) {
        DebugText::LogWarning("Ads are deactivated in AdsManager!", 14, true, false);
        return;
    }
    // No ad may be requested before the user's consent is settled (given, or not needed).
    Engine::ConsentService& consent = Engine::ConsentService::Current();
    if (consent.CanRequestAds()) return InitializeService();
    // The handler tests this flag, so it is set before the subscription exists.
    waitingForConsent_ = true;
    const Engine::Ref<AdsManager> self(this);
    consentSubscription_ = consent.StatusChanged.SubscribeScoped([self](Engine::ConsentStatus) {
        AdsManager* m = self.Get();
        // A status change that still forbids requests leaves the wait in place. The first one that
        // permits them clears the flag, which makes later changes harmless although the
        // subscription is kept until OnDestroy.
        if (!m || !m->waitingForConsent_ || !Engine::ConsentService::Current().CanRequestAds()) return;
        m->waitingForConsent_ = false;
        m->InitializeService();
    });
}

void AdsManager::InitializeService() {
    // Set before the call: if the service answered at once, setting it afterwards would leave it
    // true and block later attempts.
    initializing_ = true;
    const Engine::Ref<AdsManager> self(this);
    Engine::AdService::Current().Initialize([self](const Engine::AdInitializationStatus* status) {
        if (AdsManager* m = self.Get()) m->OnInitialized(status != nullptr);
    });
}

void AdsManager::OnInitialized(bool succeeded) {
    initializing_ = false;
    if (!succeeded) {
        OnInitializationFailedEvent.Invoke();
        DebugText::LogError(Product() + " initialization failed!", 21, true, false);
        return;
    }
    // Must precede the event, because listeners such as BannerLoader request their ad from inside
    // it and would be refused without the flag.
    state_ = state_ | AdsManagerState::Initialized;
    OnInitializationCompleteEvent.Invoke();
    if (ContinousAdPreLoading) {
        // If a listener has already started one of these loads, its loading flag turns the call
        // here into a no-op.
        LoadInterstitialAd(true);
        LoadRewardedAd(true);
    }
}

std::string AdsManager::GetBannerUnitID() const {
    // The condition is the whole of "test mode or empty identifier", since || binds tighter than
    // ?:. A productive build without an identifier therefore requests the test unit.
    return testMode_ || AndroidBannerUnitID.empty() ? BANNER_TEST_UNIT_ID : AndroidBannerUnitID;
}

std::string AdsManager::GetInterstitalUnitID() const {
    return testMode_ || AndroidInterstitalUnitID.empty() ? INTERSTITIAL_TEST_UNIT_ID : AndroidInterstitalUnitID;
}

std::string AdsManager::GetRewardedUnitID() const {
    return testMode_ || AndroidRewardedUnitID.empty() ? REWARDED_TEST_UNIT_ID : AndroidRewardedUnitID;
}

// Built on first use and then shared by the banner, interstitial and rewarded loads. It is not
// rebuilt, so the returned reference stays valid for the manager's lifetime.
const Engine::AdRequest& AdsManager::GetDefaultAdRequest() {
    if (!adRequest_) {
        adRequest_.emplace();
        if (testMode_) adRequest_->Keywords.emplace_back(TEST_KEYWORD);
    }
    return *adRequest_;
}

// True means that an ad is ready or on its way, not that it can be shown now; false means the
// manager is not initialised.
bool AdsManager::LoadInterstitialAd(bool forceReload) {
    if (!IsInitialized()) return false;
    // Tested before forceReload, so even a forced call does not start a second request beside one
    // in flight.
    if (HasFlag(state_, AdsManagerState::InterstitialAdLoading)) return true;
    if (!forceReload && IsInterstitialAdLoaded()) return true;
    // The old ad goes before the new one arrives, so nothing can be shown until the answer comes.
    DestroyAd(AdKind::Interstitial);
    // Raised before Load, since OnInterstitialLoaded clears it. In the reverse order an immediate
    // answer would leave it set and block further loads.
    state_ = state_ | AdsManagerState::InterstitialAdLoading;
    const Engine::Ref<AdsManager> self(this);
    Engine::InterstitialAd::Load(GetInterstitalUnitID(), GetDefaultAdRequest(),
                                 [self](std::shared_ptr<Engine::InterstitialAd> ad, const Engine::AdError* error) {
                                     if (AdsManager* m = self.Get()) m->OnInterstitialLoaded(std::move(ad), error);
                                 });
    return true;
}

// Same steps as the interstitial, with a flag of its own so that both kinds can load at the same
// time.
bool AdsManager::LoadRewardedAd(bool forceReload) {
    if (!IsInitialized()) return false;
    if (HasFlag(state_, AdsManagerState::RewardedAdLoading)) return true;
    if (!forceReload && IsRewardedAdLoaded()) return true;
    DestroyAd(AdKind::Rewarded);
    state_ = state_ | AdsManagerState::RewardedAdLoading;
    const Engine::Ref<AdsManager> self(this);
    Engine::RewardedAd::Load(GetRewardedUnitID(), GetDefaultAdRequest(),
                             [self](std::shared_ptr<Engine::RewardedAd> ad, const Engine::AdError* error) {
                                 if (AdsManager* m = self.Get()) m->OnRewardedLoaded(std::move(ad), error);
                             });
    return true;
}

// Does nothing for a banner or when no ad is held. Clearing the pointer also makes late events of
// the destroyed ad fail the identity check in the handlers.
void AdsManager::DestroyAd(AdKind kind) {
    if (kind == AdKind::Interstitial && interstitialAd_) {
        interstitialAd_->Destroy();
        interstitialAd_.reset();
    } else if (kind == AdKind::Rewarded && rewardedAd_) {
        rewardedAd_->Destroy();
        rewardedAd_.reset();
    }
}

// Connects either ad type to the shared close and failure handlers. The handlers come in as member
// pointers because they are private and this free function could not name them itself.
template <class Ad>
static void Watch(AdsManager& manager, Ad& ad, AdKind kind,
                  void (AdsManager::*closed)(AdKind, const Engine::FullScreenAd*),
                  void (AdsManager::*failed)(AdKind, const Engine::FullScreenAd*, const Engine::AdError&)) {
    const Engine::Ref<AdsManager> self(&manager);
    // Used only for comparison and not dereferenced. Capturing the shared pointer instead would
    // let the ad's own events keep it alive.
    const Engine::FullScreenAd* id = &ad;
    ad.OnAdFullScreenContentClosed.Subscribe([self, kind, id, closed] {
        if (AdsManager* m = self.Get()) (m->*closed)(kind, id);
    });
    ad.OnAdFullScreenContentFailed.Subscribe([self, kind, id, failed](Engine::AdError e) {
        if (AdsManager* m = self.Get()) (m->*failed)(kind, id, e);
    });
}

void AdsManager::OnInterstitialLoaded(std::shared_ptr<Engine::InterstitialAd> ad, const Engine::AdError* error) {
    // Cleared on success and failure alike, before any event, so that a listener can request
    // another load.
    state_ = state_ & ~AdsManagerState::InterstitialAdLoading;
    if (ad && !error) {
        failed_[Index(AdKind::Interstitial)] = 0;
        interstitialAd_ = std::move(ad);
        // Handlers are attached before the loaded event, because a listener may show the ad
        // straight away.
        Watch(*this, *interstitialAd_, AdKind::Interstitial, &AdsManager::OnFullScreenClosed,
              &AdsManager::OnFullScreenFailed);
        const Engine::Ref<AdsManager> self(this);
        interstitialAd_->OnAdFullScreenContentOpened.Subscribe([self] {
            // Only a real opening sets this; ShowInterstitialAd clears it beforehand.
            if (AdsManager* m = self.Get()) m->interstitialShown_ = true;
        });
        OnInterstitialAdLoadedEvent.Invoke();
        return;
    }
    // Read before CountFailure raises it, so the first failure in a row is logged with 0 attempts.
    const int attempts = failed_[Index(AdKind::Interstitial)];
    if (error)
        LogAdError(Product() + " interstitial failed to load with error: " + error->ToString() +
                   " (Failed attempts:" + std::to_string(attempts) + ")");
    else
        LogAdError(Product() + " interstitial failed to load. (Failed attempts:" + std::to_string(attempts) + ")");
    CountFailure(AdKind::Interstitial, true);
}

void AdsManager::OnRewardedLoaded(std::shared_ptr<Engine::RewardedAd> ad, const Engine::AdError* error) {
    state_ = state_ & ~AdsManagerState::RewardedAdLoading;
    if (ad && !error) {
        failed_[Index(AdKind::Rewarded)] = 0;
        rewardedAd_ = std::move(ad);
        Watch(*this, *rewardedAd_, AdKind::Rewarded, &AdsManager::OnFullScreenClosed, &AdsManager::OnFullScreenFailed);
        OnRewardedAdLoadedEvent.Invoke();
        return;
    }
    const int attempts = failed_[Index(AdKind::Rewarded)];
    if (error)
        LogAdError(Product() + " rewarded ad failed to load with error: " + error->ToString() +
                   " (Failed attempts:" + std::to_string(attempts) + ")");
    else
        LogAdError(Product() + " rewarded ad failed to load. (Failed attempts:" + std::to_string(attempts) + ")");
    CountFailure(AdKind::Rewarded, true);
    // Raised after counting, so listeners already see the new counter and any pending retry.
    OnRewardedAdFailedToLoadEvent.Invoke();
}

// With a limit of 5, failures one to four in a row each schedule a retry and the fifth does not. A
// successful load or a long pause sets the count back to 0. The banner gets no delay whatever the
// caller passes.
void AdsManager::CountFailure(AdKind kind, bool retry) {
    int& count = failed_[Index(kind)];
    ++count;
    if (!retry || !ContinousAdPreLoading || count >= MAX_TRIES_TO_LOAD_AD_AFTER_ERROR) return;
    if (kind == AdKind::Interstitial) retryIn_[Index(kind)] = INTERSTITIAL_RETRY_DELAY;
    if (kind == AdKind::Rewarded) retryIn_[Index(kind)] = REWARDED_RETRY_DELAY;
}

std::optional<float> AdsManager::PendingRetry(AdKind kind) const { return retryIn_[Index(kind)]; }

void AdsManager::OnUpdate() {
    // Retries wait on unscaled time: a screen that stops the game must not stall them.
    const float dt = Engine::Time::UnscaledDeltaTime();
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
        std::optional<float>& wait = retryIn_[Index(kind)];
        if (!wait) continue;
        *wait -= dt;
        // The small tolerance absorbs rounding left by subtracting many frame times, so a finished
        // wait does not slip by a frame.
        if (*wait > 1e-6f) continue;
        // Emptied before loading: an immediate failure may schedule a new delay, which a later
        // reset would erase.
        wait.reset();
        if (kind == AdKind::Interstitial)
            LoadInterstitialAd();
        else
            LoadRewardedAd();
    }
}

bool AdsManager::ShowInterstitialAd(const std::string& trigger) {
    if (!IsInterstitialAdLoaded()) return false;
    // Trigger and shown flag are set before Show, because events raised during it may lead
    // listeners to read them. A refused show leaves both untouched.
    trigger_ = trigger;
    interstitialShown_ = false;
    interstitialAd_->Show();
    return true;
}

bool AdsManager::ShowRewardedAd(const std::string& trigger) {
    if (!IsRewardedAdLoaded()) return false;
    trigger_ = trigger;
    const Engine::Ref<AdsManager> self(this);
    rewardedAd_->Show([self](Engine::AdReward reward) {
        if (AdsManager* m = self.Get()) m->OnRewardedAdRewardGrantedEvent.Invoke(reward);
    });
    return true;
}

void AdsManager::OnFullScreenClosed(AdKind kind, const Engine::FullScreenAd* ad) {
    const bool interstitial = kind == AdKind::Interstitial;
    const Engine::FullScreenAd* current = interstitial ? static_cast<Engine::FullScreenAd*>(interstitialAd_.get())
                                                       : static_cast<Engine::FullScreenAd*>(rewardedAd_.get());
    // An event from an ad that has since been replaced must not close or destroy the current one.
    if (ad != current) return;
    if (interstitial)
        OnInterstitialAdClosedEvent.Invoke();
    else
        OnRewardedAdClosedEvent.Invoke();
    // Follows the event, so the ad is still held while listeners run, and precedes the next load.
    DestroyAd(kind);
    if (!ContinousAdPreLoading) return;
    if (interstitial)
        LoadInterstitialAd(true);
    else
        LoadRewardedAd(true);
}

void AdsManager::OnFullScreenFailed(AdKind kind, const Engine::FullScreenAd* ad, const Engine::AdError& error) {
    const bool interstitial = kind == AdKind::Interstitial;
    const Engine::FullScreenAd* current = interstitial ? static_cast<Engine::FullScreenAd*>(interstitialAd_.get())
                                                       : static_cast<Engine::FullScreenAd*>(rewardedAd_.get());
    if (ad != current) return;
    LogAdError(Product() + (interstitial ? " interstitial" : " rewarded ad") + " failed to open with error: " +
               error.ToString() + " (Failed attempts:" + std::to_string(failed_[Index(kind)]) + ")");
    // Only counted here; the delay is set at the end, once the ad is gone.
    CountFailure(kind, false);
    if (interstitial) {
        // Failure and normal close share one event, so the flag must be false before listeners ask
        // WasInterstitialAdShown.
        interstitialShown_ = false;
        OnInterstitialAdClosedEvent.Invoke();
    } else {
        OnRewardedAdFailedToLoadEvent.Invoke();
    }
    DestroyAd(kind);
    // Unlike a close, a failed show waits before loading again. The count already includes this
    // failure: after a successful load it goes from 0 to 1, below 5, so an interstitial waits 2.0
    // seconds and a rewarded ad 2.3.
    if (ContinousAdPreLoading && failed_[Index(kind)] < MAX_TRIES_TO_LOAD_AD_AFTER_ERROR)
        retryIn_[Index(kind)] = interstitial ? INTERSTITIAL_RETRY_DELAY : REWARDED_RETRY_DELAY;
}

bool AdsManager::LoadAndShowBannerAd() {
    if (!IsInitialized()) return false;
    // The view is created once, sized from the screen width at that moment. Later calls reuse it
    // with its handlers and just load again.
    if (!bannerView_) {
        const Engine::BannerSize size = Engine::BannerAd::AdaptiveSize(Engine::Application::ScreenWidth());
        bannerView_ = std::make_shared<Engine::BannerAd>(GetBannerUnitID(), size, BannerPosition);
        const Engine::Ref<AdsManager> self(this);
        const Engine::BannerAd* id = bannerView_.get();
        bannerView_->OnBannerAdLoaded.Subscribe([self, id] {
            if (AdsManager* m = self.Get()) m->OnBannerLoaded(id);
        });
        bannerView_->OnBannerAdLoadFailed.Subscribe([self, id](Engine::AdError e) {
            if (AdsManager* m = self.Get()) m->OnBannerFailed(id, e);
        });
    }
    bannerView_->LoadAd(GetDefaultAdRequest());
    // Says that a load was requested, not that it succeeded; IsBannerVisible reports an actual
    // arrival.
    state_ = state_ | AdsManagerState::BannerLoaded;
    return true;
}

void AdsManager::OnBannerLoaded(const Engine::BannerAd* banner) {
    if (banner != bannerView_.get()) return;
    // Set before the event, because BannerLoader computes its camera rectangle inside it and would
    // get the full screen otherwise.
    bannerVisible_ = true;
    failed_[Index(AdKind::Banner)] = 0;
    OnBannerAdLoadedAndShownEvent.Invoke(*bannerView_);
}

void AdsManager::OnBannerFailed(const Engine::BannerAd* banner, const Engine::AdError& error) {
    if (banner != bannerView_.get()) return;
    LogAdError("Banner view failed to load ad with error: " + error.ToString() +
               " (Failed attempts:" + std::to_string(failed_[Index(AdKind::Banner)]) + ")");
    // Counted without a retry. bannerVisible_ is left alone, so a banner that loaded earlier still
    // counts as visible.
    CountFailure(AdKind::Banner, false);
    OnBannerAdLoadingFailedEvent.Invoke();
}

float AdsManager::GetBannerHeightInPixels() const { return bannerView_ ? bannerView_->GetHeightInPixels() : 0; }

void AdsManager::OnPause(bool paused) {
    if (paused) {
        if (IsInitialized()) pauseTime_ = Now();
        return;
    }
    if (!IsInitialized() || !ContinousAdPreLoading) return;
    const double away = std::chrono::duration<double>(Now() - pauseTime_).count();
    // Exactly 120 seconds still counts as short and 121 does not. A clock set back gives a
    // negative time and also ends here.
    if (away <= LONG_PAUSE_SECONDS) return;
    // Kinds that had used up their tries get a full set again. The forced loads then replace even
    // ads that are ready, while a load in flight is left to finish.
    failed_ = {};
    LoadInterstitialAd(true);
    LoadRewardedAd(true);
}

}  // namespace KorVane::Ads
