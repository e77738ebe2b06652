/*
 * Requests the banner once the manager is initialised and adapts drawing when it appears. OnCreate
 * subscribes to both manager events, and OnStart covers an initialisation that finished earlier.
 * Both paths meet in OnAdsManagerInitialized, which may decline.
 */
#include "framework/Ads/BannerLoader.h"

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "framework/Ads/AdsManager.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Helpers/Utils.h"

namespace KorVane::Ads {

BRAKMOR_REFLECT(BannerLoader) {
    type.Field("ShowBannerOnInitialization", &BannerLoader::ShowBannerOnInitialization)
        .Field("ResizeCameraRect", &BannerLoader::ResizeCameraRect);
}

void BannerLoader::OnCreate() {
    AdsManager* manager = AdsManager::Instance();
    if (!manager) return;
    const Engine::Ref<BannerLoader> self(this);
    if (ShowBannerOnInitialization)
        initialized_ = manager->OnInitializationCompleteEvent.SubscribeScoped([self] {
            if (self) self->OnAdsManagerInitialized();
        });
    visible_ = manager->OnBannerAdLoadedAndShownEvent.SubscribeScoped([self](Engine::BannerAd& banner) {
        if (self) self->OnBannerAdVisible(banner);
    });
}

void BannerLoader::OnStart() {
    AdsManager* manager = AdsManager::Instance();
    // The completion event is not awaited if it has already passed. A banner that is already
    // visible is not requested again.
    if (ShowBannerOnInitialization && manager && manager->IsInitialized() && !manager->IsBannerVisible())
        OnAdsManagerInitialized();
}

void BannerLoader::OnDestroy() {
    initialized_.Reset();
    visible_.Reset();
}

void BannerLoader::OnAdsManagerInitialized() {
    AdsManager* manager = AdsManager::Instance();
    if (!manager || !Helpers::Utils::InternetConnectionEstablished()) return;
    const Gameplay::GameManager* game = Gameplay::GameManager::Find();
    // Without a game manager the purchase state is unknown here and the banner is still requested.
    if (game && game->GameSettings().AdsRemoved()) return;
    manager->LoadAndShowBannerAd();
}

void BannerLoader::OnBannerAdVisible(Engine::BannerAd&) {
    // Runs for each successful banner load, so repeated calls must stay harmless; the camera is
    // recomputed from the current height each time.
    if (Gameplay::GameManager* game = Gameplay::GameManager::Find()) game->SetRenderOutsideSafeArea(false);
    if (!ResizeCameraRect) return;
    if (Engine::Camera* camera = Engine::Camera::Main()) camera->Viewport = GetCameraRect();
}

Engine::Rect BannerLoader::GetCameraRect() const {
    const AdsManager* manager = AdsManager::Instance();
    // The full viewport is the answer while no banner is visible, and below for a screen height of
    // zero, which would otherwise be a divisor.
    if (!manager || !manager->IsBannerVisible() || !manager->BannerView()) return {0, 0, 1, 1};
    const float screen = static_cast<float>(Engine::Application::ScreenHeight());
    if (screen <= 0) return {0, 0, 1, 1};
    const float banner = manager->BannerView()->GetHeightInPixels();
    // Pixels become a fraction of the screen: 2000 high with a banner of 100 gives 0.95.
    return {0, 0, 1, (screen - banner) / screen};
}

}  // namespace KorVane::Ads
