#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/LayoutRect.h"

namespace Engine {
class BannerAd;
}

namespace KorVane::Ads {

// Shrinks its layout rectangle by the banner's height once the banner shows.
class BannerAdCanvasSizeReducer : public Engine::Component {
    BRAKMOR_REFLECTED(BannerAdCanvasSizeReducer, Engine::Component)

public:
    void OnCreate() override;
    void OnDestroy() override;
    virtual void OnBannerVisible(Engine::BannerAd& banner);

private:
    Engine::Ref<Engine::LayoutRect> layoutRect_;
    Engine::Subscription visible_;
};

}  // namespace KorVane::Ads
