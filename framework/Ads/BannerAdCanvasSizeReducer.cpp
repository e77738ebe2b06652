#include "framework/Ads/BannerAdCanvasSizeReducer.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "framework/Ads/AdsManager.h"

namespace KorVane::Ads {

BRAKMOR_REFLECT(BannerAdCanvasSizeReducer) {}

void BannerAdCanvasSizeReducer::OnCreate() {
    layoutRect_ = Owner().GetComponent<Engine::LayoutRect>();
    AdsManager* manager = AdsManager::Instance();
    if (!manager) return;
    const Engine::Ref<BannerAdCanvasSizeReducer> self(this);
    visible_ = manager->OnBannerAdLoadedAndShownEvent.SubscribeScoped([self](Engine::BannerAd& banner) {
        if (self) self->OnBannerVisible(banner);
    });
    if (manager->IsBannerVisible() && manager->BannerView()) OnBannerVisible(*manager->BannerView());
}

void BannerAdCanvasSizeReducer::OnDestroy() { visible_.Reset(); }

void BannerAdCanvasSizeReducer::OnBannerVisible(Engine::BannerAd& banner) {
    Engine::LayoutRect* rect = layoutRect_.Get();
    if (!rect) return;
    // Screen pixels become canvas units through the canvas's own scale, so the room made is
    // the banner's height on every screen size.
    const Engine::Canvas* canvas = Owner().GetComponentInParent<Engine::Canvas>(true);
    const float scale = canvas ? canvas->EffectiveScaleFactor() : 1.0f;
    const float units = scale > 0 ? banner.GetHeightInPixels() / scale : banner.GetHeightInPixels();
    // The rectangle gives up the edge the banner covers.
    if (banner.Position() == Engine::BannerPosition::Top)
        rect->SetOffsetMax({rect->OffsetMax().x, -units});
    else
        rect->SetOffsetMin({rect->OffsetMin().x, units});
}

}  // namespace KorVane::Ads
