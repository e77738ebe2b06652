#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {

class AdPlaceholder;

// A loaded full-screen ad of the stand-in: shown once as a placeholder screen that counts
// down, then offers its close button. Events arrive in a later update, never inside Show.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(std::string unitId, bool rewarded) : unitId_(std::move(unitId)), rewarded_(rewarded) {}
    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    const std::string& UnitId() const { return unitId_; }
    bool IsRewarded() const { return rewarded_; }
    // Loaded, not shown yet and not destroyed.
    bool CanShowAd() const { return !shown_ && !destroyed_; }
    bool IsShowing() const;
    // Removes a showing placeholder without a close event; the ad cannot be shown any more.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<AdError> OnAdFullScreenContentFailed;

    // The placeholder's side: the countdown ended / the screen went away.
    void CountdownEnded();
    void PlaceholderGone();
    AdPlaceholder* Placeholder() const { return placeholder_.Get(); }

protected:
    void ShowWithReward(std::function<void(AdReward)> onReward);

private:
    void Fail(int code, std::string message);

    std::string unitId_;
    bool rewarded_;
    bool shown_ = false;
    bool closed_ = false;
    bool destroyed_ = false;
    std::function<void(AdReward)> onReward_;
    Ref<AdPlaceholder> placeholder_;
};

class InterstitialAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, const AdError*)>;
    explicit InterstitialAd(std::string unitId) : FullScreenAd(std::move(unitId), false) {}
    // Answers after the service's delay with an ad, or an error when the load was not filled.
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback callback);
    void Show() { ShowWithReward({}); }
};

class RewardedAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, const AdError*)>;
    explicit RewardedAd(std::string unitId) : FullScreenAd(std::move(unitId), true) {}
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback callback);
    // The reward comes when the countdown ends, before the close.
    void Show(std::function<void(AdReward)> onReward) { ShowWithReward(std::move(onReward)); }
};

}  // namespace Engine
