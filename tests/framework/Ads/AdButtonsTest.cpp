/*
 * Drives the gift button, the rewarded-video button, the banner and the consent form against a
 * simulated ad service. Every test starts with one wallet, a settled consent and a running ads
 * manager. The buttons and loaders are added by the test itself, so it can choose whether the ad
 * or the button comes first. Showing, closing and paying are spread over several world steps, so
 * each action is followed by a Run before its effect is checked. The balance of the single wallet
 * tells whether a reward was paid.
 */
#include "AdsFixture.h"
#include "engine/ads/AdPlaceholder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "framework/Ads/BannerAdCanvasSizeReducer.h"
#include "framework/Ads/BannerLoader.h"
#include "framework/Ads/GDPRConsentFormLoader.h"
#include "framework/Ads/InterstitialGiftButton.h"
#include "framework/Ads/PlayVideoAdButton.h"
#include "framework/Wallet/WalletsManager.h"

using namespace KorVane::Ads;
using KorVane::Wallet::Currency;
using KorVane::Wallet::WalletsManager;

namespace {

class AdButtonsTest : public KorVane::Tests::AdsTest {
protected:
    // The base SetUp has to run first because it resets the world that the wallet object is then
    // created in. Consent is settled before the manager is made, since a manager that still waits
    // for consent requests no ads and the buttons would have nothing to show.
    void SetUp() override {
        AdsTest::SetUp();
        coins = std::make_shared<Currency>();
        world.BeginConstruction();
        auto& object = world.CreateObject("WalletsManager");
        wallets = object.AddComponent<WalletsManager>();
        KorVane::Wallet::Wallet w;
        w.Currency = coins;
        wallets->Wallets.push_back(w);
        world.EndConstruction({&object});
        SettleConsent();
        manager = &MakeManager();
    }
    int Balance() { return wallets->GetWallet(0)->ActualAmount(); }
    InterstitialGiftButton& MakeGift() {
        auto& o = world.CreateObject("Gift");
        o.AddComponent<Engine::Button>();
        auto* gift = o.AddComponent<InterstitialGiftButton>();
        gift->Currency = coins;
        return *gift;
    }
    // The reward of 25 differs from the single coin of the gift button, so the balance also shows
    // which amount was paid.
    PlayVideoAdButton& MakeVideo() {
        auto& o = world.CreateObject("Video");
        o.AddComponent<Engine::Button>();
        auto* video = o.AddComponent<PlayVideoAdButton>();
        video->Currency = coins;
        video->SetRewardAmount(25);
        return *video;
    }
    // The 1.2 s outlast the fixture's countdown of 1 s, after which the ad can be closed. The last
    // 0.2 s let the close event, the reward and the next load come through. A failed assertion
    // here leaves only this helper, not the test that called it.
    void CloseShownAd() {
        Run(1.2f);
        ASSERT_NE(world.FindActive<Engine::AdPlaceholder>(), nullptr);
        world.FindActive<Engine::AdPlaceholder>()->Close();
        Run(0.2f);
    }

    std::shared_ptr<Currency> coins;
    WalletsManager* wallets = nullptr;
    AdsManager* manager = nullptr;
};

}  // namespace

TEST_F(AdButtonsTest, AButtonMadeAfterItsAdLoadedIsUsableAtOnce) {
    Run(0.3f);
    ASSERT_TRUE(manager->IsInterstitialAdLoaded());
    ASSERT_TRUE(manager->IsRewardedAdLoaded());
    InterstitialGiftButton& gift = MakeGift();
    PlayVideoAdButton& video = MakeVideo();
    // Both ads are already loaded, yet the button starts locked: it takes up the manager's state
    // in the next step, not while it is being created.
    EXPECT_FALSE(gift.GetButton()->Interactable());
    Run(0.1f);
    EXPECT_TRUE(gift.GetButton()->Interactable());
    EXPECT_TRUE(gift.Pulsing());
    EXPECT_TRUE(video.GetButton()->Interactable());
}

TEST_F(AdButtonsTest, GiftIsPaidOnlyForItsOwnSeenAd) {
    InterstitialGiftButton& gift = MakeGift();
    Run(0.3f);
    ASSERT_TRUE(gift.GetButton()->Interactable());

    // Another screen's interstitial: no gift, and the button waits for the next ad.
    ASSERT_TRUE(manager->ShowInterstitialAd("StartNextLevelAction"));
    CloseShownAd();
    EXPECT_EQ(Balance(), 0);

    // These two steps give the manager time to load a replacement, without which the click below
    // would have no ad to show.
    Run(0.2f);
    ASSERT_TRUE(gift.GetButton()->Interactable());
    gift.OnButtonClicked();
    CloseShownAd();
    EXPECT_EQ(Balance(), 1);
    EXPECT_TRUE(gift.Pulsing());  // the next interstitial came in at once

    // A show that fails reports a close, but nothing was seen: no gift.
    settings.ShowFailure = 1;
    // The fixture's settings are a local copy, so a changed value has no effect until it is
    // applied. Loading still works with this setting; it is the show that fails.
    ApplySettings();
    Run(0.2f);
    ASSERT_TRUE(manager->IsInterstitialAdLoaded());
    gift.OnButtonClicked();
    Run(0.2f);
    EXPECT_EQ(Balance(), 1);
    // The failed show used up the loaded ad and its replacement waits for a retry, which is longer
    // than the 0.2 s that have passed.
    EXPECT_FALSE(gift.GetButton()->Interactable());
}

TEST_F(AdButtonsTest, VideoRewardIsPaidOnlyOnItsOwnTrigger) {
    PlayVideoAdButton& video = MakeVideo();
    Run(0.3f);
    ASSERT_TRUE(manager->ShowRewardedAd("HealPlayerAction"));
    CloseShownAd();
    EXPECT_EQ(Balance(), 0);
    Run(0.2f);
    // The click starts the button's own rewarded ad, so this time the same sequence of countdown
    // and close raises the balance from 0 to 25.
    video.OnButtonClicked();
    CloseShownAd();
    EXPECT_EQ(Balance(), 25);
    EXPECT_EQ(video.RewardAmountText.Get(), nullptr);  // no label needed to pay
}

TEST_F(AdButtonsTest, BannerMakesRoomForItself) {
    Engine::Application::SetScreenSize(1080, 2400);
    settings.BannerHeight = 150;
    ApplySettings();
    auto& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    auto* camera = cam.AddComponent<Engine::Camera>();
    auto* loader = world.CreateObject("Banner").AddComponent<BannerLoader>();
    loader->ResizeCameraRect = true;
    auto& canvasObject = world.CreateObject("Canvas");
    auto* canvas = canvasObject.AddComponent<Engine::Canvas>();
    // With a constant pixel size the scale is the given factor of 2, whatever the screen size is.
    canvas->ScaleMode = Engine::CanvasScaleMode::ConstantPixelSize;
    canvas->ScaleFactor = 2;
    auto& panel = world.CreateObject("Panel", &canvasObject.Node());
    auto* rect = panel.AddComponent<Engine::LayoutRect>();
    // The panel is stretched over the whole canvas with no extra size, so the offset measured at
    // its lower edge comes from the reducer.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    panel.AddComponent<BannerAdCanvasSizeReducer>();
    Run(0.5f);
    ASSERT_TRUE(manager->IsBannerVisible());
    // The camera gives up the banner's share of the screen: 2250 of 2400 pixels leaves a height of
    // 0.9375.
    EXPECT_FLOAT_EQ(camera->Viewport.height, (2400.0f - 150.0f) / 2400.0f);
    EXPECT_FLOAT_EQ(rect->OffsetMin().y, 75);  // 150 pixels on a canvas of 2 pixels per unit
}

TEST_F(AdButtonsTest, NoBannerWithoutInternet) {
    // The fixture has just declared the network reachable, so the override must come after its
    // SetUp. The fixture's TearDown removes it again.
    Engine::Network::SetReachabilityOverride(Engine::NetworkReachability::NotReachable);
    world.CreateObject("Banner").AddComponent<BannerLoader>();
    Run(0.5f);
    // Being offline holds back the banner only; the manager itself still initialises.
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(manager->BannerView(), nullptr);
}

TEST_F(AdButtonsTest, ConsentDebugSettingsOnlyInDebugBuilds) {
    // Each pass adds another loader to the same world. They don't disturb each other because the
    // parameters are asked from the new loader directly, without a world step.
    for (const bool debug : {false, true}) {
        Engine::AdService::SetDebugBuildOverride(debug);
        auto* loader = world.CreateObject("Consent").AddComponent<GDPRConsentFormLoader>();
        loader->TestDeviceHashedIds = {"0123456789ABCDEF0123456789ABCDEF"};
        const auto parameters = loader->RequestParameters();
        EXPECT_EQ(parameters.DebugSettings.Geography,
                  debug ? Engine::DebugGeography::EEA : Engine::DebugGeography::Disabled);
        // The same device list is set in both passes, but outside debug builds it is left out of
        // the request.
        EXPECT_EQ(parameters.DebugSettings.TestDeviceHashedIds.size(), debug ? 1u : 0u);
        EXPECT_FALSE(parameters.TagForUnderAgeOfConsent);
    }
}
