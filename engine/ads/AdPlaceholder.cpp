/*
 * Builds a full-screen panel with a countdown and takes it through to its end. Open ties the
 * component to its ad, OnUpdate counts down, then reveals the close button and tells the ad, and
 * Close just destroys the object. The ad learns of the end from OnDestroy, so a button press and a
 * scene going away take the same path. ad_ is a plain pointer, so an ad that dies first has to
 * call Detach.
 */
#include "engine/ads/AdPlaceholder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/ads/AdScreens.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"

namespace Engine {

BRAKMOR_REFLECT(AdPlaceholder) {}

AdPlaceholder* AdPlaceholder::Open(FullScreenAd& ad, float countdown) {
    SceneObject& root = AdScreens::Root("AdPlaceholder", SORTING_ORDER, false);
    auto* self = root.AddComponent<AdPlaceholder>();
    self->ad_ = &ad;
    self->remaining_ = std::max(0.0f, countdown);
    SceneObject& panel = AdScreens::Panel(root, {0.06f, 0.07f, 0.09f, 1});
    AdScreens::Label(panel, "Advertisement", 64, 120, 90).Bold = true;
    AdScreens::Label(
        panel,
        ad.IsRewarded() ? "Rewarded placeholder: no ad network is linked" : "Placeholder: no ad network is linked", 26,
        40, 40)
        .SetColor({0.7f, 0.72f, 0.75f, 1});
    self->countdownText_ = &AdScreens::Label(panel, "", 34, -40, 50);
    Button& close = AdScreens::MakeButton(panel, "Close", 0, -140, {0.92f, 0.92f, 0.9f, 1});
    close.OnClick.Subscribe([ref = Ref<AdPlaceholder>(self)] {
        if (ref) ref->Close();
    });
    self->closeButton_ = &close;
    close.Owner().SetActive(false);
    self->RefreshText();
    return self;
}

bool AdPlaceholder::CanClose() const { return countdownDone_; }

void AdPlaceholder::OnUpdate() {
    if (countdownDone_) return;
    remaining_ = std::max(0.0f, remaining_ - Time::UnscaledDeltaTime());
    // A countdown of 0 or a skipped one also ends here, so the button and CountdownEnded still
    // wait for the next update.
    if (remaining_ <= 0) {
        countdownDone_ = true;
        if (Button* b = closeButton_.Get()) b->Owner().SetActive(true);
        if (ad_) ad_->CountdownEnded();
    }
    RefreshText();
}

void AdPlaceholder::RefreshText() {
    TextField* text = countdownText_.Get();
    if (!text) return;
    if (countdownDone_) {
        text->Text = ad_ && ad_->IsRewarded() ? "Reward earned" : "";
        return;
    }
    // Rounds up: 4.2 seconds left reads 5, and the last second reads 1 until it is over.
    const int seconds = static_cast<int>(std::ceil(remaining_));
    text->Text = (ad_ && ad_->IsRewarded() ? "Reward in " : "Close in ") + std::to_string(seconds);
}

void AdPlaceholder::Close() {
    if (!Owner().IsDestroyed()) World::Current().Destroy(Owner());
}

void AdPlaceholder::OnDestroy() {
    // The pointer is cleared before the call, so the ad is told at most once, and not at all after
    // Detach.
    if (FullScreenAd* ad = std::exchange(ad_, nullptr)) ad->PlaceholderGone();
}

}  // namespace Engine
