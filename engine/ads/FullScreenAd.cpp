/*
 * Loads and shows full-screen ads, putting callbacks and events on the service's After queue
 * instead of running them inside the calling method. The flags shown_, closed_ and destroyed_
 * decide which steps are still allowed. A successful show opens a placeholder, which reports back
 * through CountdownEnded and PlaceholderGone. Queued ad steps hold a weak pointer and check
 * destroyed_ again when they run, so an ad released or destroyed in the meantime stays silent.
 */
#include "engine/ads/FullScreenAd.h"

#include "engine/ads/AdPlaceholder.h"
#include "engine/ads/AdService.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include <utility>

namespace Engine {

namespace {
template <class Ad>
void LoadAd(const std::string& unitId, const AdRequest&,
            std::function<void(std::shared_ptr<Ad>, const AdError*)> callback) {
    AdService& service = AdService::Current();
    service.CountLoadRequest();
    // The identifier is captured by copy, because the caller's string may be gone when the delay
    // ends.
    service.After(service.Settings().Delay, [unitId, callback = std::move(callback)] {
        // State is judged at the end of the delay, so a service that became initialised while the
        // load waited can still fill it.
        AdService& s = AdService::Current();
        if (!s.IsInitialized()) {
            // The error lives on this stack frame, so a callback must copy what it wants to keep.
            const AdError error{1, "the service is not initialised"};
            if (callback) callback(nullptr, &error);
        } else if (unitId.empty()) {
            const AdError error{2, "no unit identifier"};
            if (callback) callback(nullptr, &error);
        } else if (!s.Draw(s.Settings().Fill)) {
            const AdError error{3, "no fill"};
            if (callback) callback(nullptr, &error);
        } else if (callback) {
            callback(std::make_shared<Ad>(unitId), nullptr);
        }
    });
}
}  // namespace

FullScreenAd::~FullScreenAd() {
    // The placeholder was opened with a reference to this ad, so the link is cut before the ad's
    // memory goes.
    if (AdPlaceholder* p = placeholder_.Get()) p->Detach();
}

void InterstitialAd::Load(const std::string& unitId, const AdRequest& request, LoadCallback callback) {
    LoadAd<InterstitialAd>(unitId, request, std::move(callback));
}

void RewardedAd::Load(const std::string& unitId, const AdRequest& request, LoadCallback callback) {
    LoadAd<RewardedAd>(unitId, request, std::move(callback));
}

bool FullScreenAd::IsShowing() const { return shown_ && !closed_ && !destroyed_; }

void FullScreenAd::Fail(int code, std::string message) {
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    AdService::Current().After(0, [weak, code, message = std::move(message)] {
        if (auto self = weak.lock(); self && !self->destroyed_)
            self->OnAdFullScreenContentFailed.Invoke({code, message});
    });
}

void FullScreenAd::ShowWithReward(std::function<void(AdReward)> onReward) {
    if (!CanShowAd()) return Fail(4, "the ad was shown already or destroyed");
    AdService& service = AdService::Current();
    if (service.Draw(service.Settings().ShowFailure)) {
        shown_ = true;  // a failed show uses the ad up, as a real one would
        return Fail(5, "the ad could not be shown");
    }
    shown_ = true;
    onReward_ = std::move(onReward);
    placeholder_ = AdPlaceholder::Open(*this, service.Settings().Countdown);
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    service.After(0, [weak] {
        if (auto self = weak.lock(); self && !self->destroyed_) self->OnAdFullScreenContentOpened.Invoke();
    });
}

void FullScreenAd::CountdownEnded() {
    if (!rewarded_ || !onReward_ || destroyed_) return;
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    AdService::Current().After(0, [weak] {
        auto self = weak.lock();
        if (!self || self->destroyed_ || !self->onReward_) return;
        // Emptying the member before the call gives the reward at most once, and lets the callback
        // call Destroy, which clears onReward_, without destroying the function that is running.
        auto reward = std::exchange(self->onReward_, {});
        reward(AdReward{});
    });
}

void FullScreenAd::PlaceholderGone() {
    placeholder_.Reset();
    if (closed_ || destroyed_) return;
    closed_ = true;
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    AdService::Current().After(0, [weak] {
        if (auto self = weak.lock(); self && !self->destroyed_) self->OnAdFullScreenContentClosed.Invoke();
    });
}

void FullScreenAd::Destroy() {
    // Set first, so a PlaceholderGone call during the removal below returns early and queues no
    // close event.
    destroyed_ = true;
    onReward_ = {};
    if (AdPlaceholder* p = placeholder_.Get()) {
        p->Detach();
        World::Current().Destroy(p->Owner());
    }
    placeholder_.Reset();
}

}  // namespace Engine
