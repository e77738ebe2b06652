/*
 * Answers a banner load after the service's delay and, when it succeeds, draws the banner as a
 * strip on a canvas of its own. The queued answer holds a weak reference, so the banner has to be
 * owned by a shared_ptr or no answer comes. Failures are raised as events with codes 1 to 3,
 * checked in that order.
 */
#include "engine/ads/BannerAd.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/AdScreens.h"
#include "engine/ads/AdService.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/TextField.h"

namespace Engine {

BannerAd::BannerAd(std::string unitId, BannerSize size, BannerPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position) {}

BannerAd::~BannerAd() { Destroy(); }

BannerSize BannerAd::AdaptiveSize(int width) {
    const int setting = AdService::Current().Settings().BannerHeight;
    if (setting > 0) return {width, setting};
    const int shorter = std::min(Application::ScreenWidth(), Application::ScreenHeight());
    // A 1080 x 1920 screen gives 1080 / 8 = 135; a 320 x 640 one gives 40, which is raised to 50.
    return {width, std::max(50, static_cast<int>(std::lround(shorter / 8.0)))};
}

void BannerAd::LoadAd(const AdRequest&) {
    AdService& service = AdService::Current();
    service.CountLoadRequest();
    std::weak_ptr<BannerAd> weak = weak_from_this();
    service.After(service.Settings().Delay, [weak] {
        auto self = weak.lock();
        if (!self || self->destroyed_) return;
        AdService& s = AdService::Current();
        // Checked when the answer is due, not at the request: a load made right after Initialize
        // waits the same delay and runs second, so it finds the service ready.
        if (!s.IsInitialized()) return self->OnBannerAdLoadFailed.Invoke({1, "the service is not initialised"});
        if (self->unitId_.empty()) return self->OnBannerAdLoadFailed.Invoke({2, "no unit identifier"});
        if (!s.Draw(s.Settings().Fill)) return self->OnBannerAdLoadFailed.Invoke({3, "no fill"});
        self->ShowStrip();
        self->OnBannerAdLoaded.Invoke();
    });
}

void BannerAd::ShowStrip() {
    // A repeated load keeps the strip that is already up; the loaded event is still raised.
    if (strip_) return;
    SceneObject& root = AdScreens::Root("BannerAd", SORTING_ORDER, true);
    const float anchorY = position_ == BannerPosition::Top ? 1.0f : 0.0f;
    SceneObject& strip = AdScreens::Panel(root, {0.2f, 0.22f, 0.26f, 1}, static_cast<float>(size_.Height), anchorY);
    AdScreens::Label(strip, "Advertisement", std::max(14.0f, size_.Height * 0.4f), 0, static_cast<float>(size_.Height))
        .SetColor({0.85f, 0.86f, 0.88f, 1});
    strip_ = &root;
}

void BannerAd::Destroy() {
    // Also silences answers still in the queue, and is not undone, so showing a banner again takes
    // a new object.
    destroyed_ = true;
    if (SceneObject* strip = strip_.Get()) World::Current().Destroy(*strip);
    strip_.Reset();
}

}  // namespace Engine
