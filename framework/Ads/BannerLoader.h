#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Rect.h"

namespace Engine {
class BannerAd;
}

namespace KorVane::Ads {

// Shows the banner once the ads manager is ready (online, ads not removed) and makes room
// for it: the game stops drawing outside the safe area, and the camera may shrink above it.
class BannerLoader : public Engine::Component {
    BRAKMOR_REFLECTED(BannerLoader, Engine::Component)

public:
    bool ShowBannerOnInitialization = true;
    bool ResizeCameraRect = false;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void OnAdsManagerInitialized();
    void OnBannerAdVisible(Engine::BannerAd& banner);
    // The camera's viewport with the banner's pixel height taken off.
    Engine::Rect GetCameraRect() const;

private:
    Engine::Subscription initialized_;
    Engine::Subscription visible_;
};

}  // namespace KorVane::Ads
