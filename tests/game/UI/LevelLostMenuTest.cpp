/*
 * Covers the screen shown after a loss: which revive it offers, what a revive costs and gives
 * back, and what happens when one falls through. Lose kills the player and has the director open
 * the screen, Settle waits until its buttons can be used, and the tests then press a button or
 * call the menu directly. Tests that need an ad make the ads manager and let it run before the
 * loss, because the first offer is chosen as the screen opens.
 */
#include <optional>

#include "engine/ui/Button.h"
#include "framework/Ads/AdsManager.h"
#include "framework/Helpers/GameTimeScaleController.h"
#include "framework/Menus/IMenuController.h"
#include "framework/Wallet/PriceTagView.h"
#include "game/Gameplay/UI/LevelLostMenu.h"
#include "tests/game/UI/GameScreensFixture.h"

namespace Brakmor::Tests {
namespace {

using KorVane::Ads::AdsManager;
using KorVane::Ads::AdsMode;

class LevelLostMenuTest : public GameScreensTest {
protected:
    // The player dies; the director opens the screen.
    LevelLostMenu* Lose() {
        // Ten times the maximum is far more than the player's health can be; the director is then
        // told of the end directly.
        health->ApplyDamage(health->MaxHealth * 10, nullptr);
        director->GameOver();
        Run(0.02f);
        return world.FindActive<LevelLostMenu>();
    }
    // Past the slow-motion opening (1.25 s on unscaled time).
    void Settle() { Run(1.5f, 0.05f); }
    static bool Shown(const Engine::Ref<Engine::Button>& button) { return button->Owner().ActiveInHierarchy(); }
};

// Which revive the screen offers as it opens.
TEST_F(LevelLostMenuTest, OffersOneReviveByTheAdWhenOneIsReadyElseByCoins) {
    enum class Offer { Ad, Coins, None };
    struct Case {
        const char* name;
        std::optional<AdsMode> ads;  // none: the scene has no ads manager
        bool online, adsRemoved, adReady, reviveUsed;
        Offer offer;
        bool loadsRewarded;
    };
    const Case cases[] = {
        {"no ads manager", std::nullopt, true, false, false, false, Offer::Coins, false},
        {"offline", AdsMode::ShowTestAds, false, false, true, false, Offer::Coins, false},
        {"ads not allowed", AdsMode::DontShowAds, true, false, false, false, Offer::Coins, false},
        {"ads removed", AdsMode::ShowTestAds, true, true, true, false, Offer::Coins, false},
        {"rewarded ad ready", AdsMode::ShowTestAds, true, false, true, false, Offer::Ad, false},
        {"no rewarded ad ready", AdsMode::ShowTestAds, true, false, false, false, Offer::Coins, true},
        {"revive used", AdsMode::ShowTestAds, true, false, true, true, Offer::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp once, so each row tears that down first and
        // sets up again. Fill is changed in between, so the new set-up starts with it, and the
        // last row is left standing for the final TearDown.
        TearDown();
        settings.Fill = c.adReady ? 1.0f : 0.0f;
        SetUp();
        AdsManager* ads = c.ads ? &MakeManager(*c.ads) : nullptr;
        Run(0.3f);
        if (ads && *c.ads != AdsMode::DontShowAds) {
            ASSERT_EQ(ads->IsRewardedAdLoaded(), c.adReady);
        }
        // Removed ads, the network and the used revive are set only after the ad has had time to
        // load. That is how the offline row can hold a ready ad and still expect the coin offer.
        game->GameSettings().SetAdsRemoved(c.adsRemoved);
        if (!c.online) Engine::Network::SetReachabilityOverride(Engine::NetworkReachability::NotReachable);
        player->Revives = c.reviveUsed ? 1 : 0;
        const int failedBefore = ads ? ads->FailedToLoadAdCounter(KorVane::Ads::AdKind::Rewarded) : 0;

        LevelLostMenu* menu = Lose();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Shown(menu->HealByWatchingAdButton), c.offer == Offer::Ad);
        EXPECT_EQ(Shown(menu->HealAndContinueButton), c.offer == Offer::Coins);
        EXPECT_EQ(menu->NoMoreHealingsRemaining->ActiveSelf(), c.offer == Offer::None);
        EXPECT_TRUE(Shown(menu->RetryButton));
        EXPECT_TRUE(Shown(menu->ArmoryButton));
        if (c.loadsRewarded) {
            Run(0.2f);  // the forced load answers (unfilled)
            // The counter is compared with its value before the loss, since earlier load attempts
            // may already have raised it.
            EXPECT_GT(ads->FailedToLoadAdCounter(KorVane::Ads::AdKind::Rewarded), failedBefore);
        }
    }
}

TEST_F(LevelLostMenuTest, WatchingTheAdToTheEndRevivesWithInvulnerability) {
    AdsManager& ads = MakeManager(AdsMode::ShowTestAds);
    Run(0.3f);
    LevelLostMenu* menu = Lose();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->AdIsTheOffer());
    // While the window is opening the button is visible but cannot be pressed.
    EXPECT_FALSE(menu->HealByWatchingAdButton->Interactable());
    Settle();
    ASSERT_TRUE(menu->HealByWatchingAdButton->Interactable());
    // Time runs at a fifth of its speed while the screen is open and must be back at 1 after the
    // revive.
    EXPECT_FLOAT_EQ(KorVane::Helpers::GameTimeScaleController::Instance()->TimeScale(), 0.2f);

    menu->HealByWatchingAdButton->OnClick.Invoke();
    CloseShownAd();
    EXPECT_EQ(world.FindActive<LevelLostMenu>(), nullptr);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), health->MaxHealth);
    EXPECT_GT(health->Invulnerable(), 5.0f);
    EXPECT_EQ(player->Revives, 1);
    EXPECT_FALSE(director->IsGameOver());
    EXPECT_EQ(director->State(), GameplayManager::LevelState::Playing);
    EXPECT_FLOAT_EQ(KorVane::Helpers::GameTimeScaleController::Instance()->TimeScale(), 1.0f);
    EXPECT_TRUE(ads.Trigger().empty());

    // The second loss of the attempt offers no revive.
    LevelLostMenu* again = Lose();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->NoMoreHealingsRemaining->ActiveSelf());
    EXPECT_FALSE(Shown(again->HealAndContinueButton));
    EXPECT_FALSE(Shown(again->HealByWatchingAdButton));
}

// An ad closed before its reward, or one that refuses to show, gives way to the coin revive,
// which can be used only when wallet 0 covers the price.
TEST_F(LevelLostMenuTest, AnAdWithoutRewardOffersTheCoinReviveWhenAffordable) {
    for (bool showFails : {false, true})
        for (bool affordable : {false, true}) {
            SCOPED_TRACE(std::string(showFails ? "show fails" : "closed early") + (affordable ? ", affordable" : ""));
            TearDown();
            settings.ShowFailure = showFails ? 1.0f : 0.0f;
            // The countdown is still running when the ad is closed 0.2 s after the click, so no
            // reward is earned.
            settings.Countdown = 5;
            SetUp();
            MakeManager(AdsMode::ShowTestAds);
            Run(0.3f);
            LevelLostMenu* menu = Lose();
            ASSERT_NE(menu, nullptr);
            // One coin below the price is the closest case that must be refused.
            Deposit(affordable ? menu->RevivePrice() : menu->RevivePrice() - 1);
            Settle();
            menu->HealByWatchingAdButton->OnClick.Invoke();
            Run(0.2f);
            // When the show fails there may be no ad to find, so both variants can pass through
            // here.
            if (auto* ad = world.FindActive<Engine::AdPlaceholder>()) ad->Close();
            Run(0.2f);
            // The same menu object is still active: the offer changed in place and no new screen
            // took over.
            ASSERT_EQ(world.FindActive<LevelLostMenu>(), menu);
            EXPECT_FALSE(menu->AdIsTheOffer());
            EXPECT_FALSE(Shown(menu->HealByWatchingAdButton));
            EXPECT_TRUE(Shown(menu->HealAndContinueButton));
            EXPECT_EQ(menu->HealAndContinueButton->Interactable(), affordable);
            EXPECT_EQ(player->Revives, 0);
        }
}

TEST_F(LevelLostMenuTest, PayingRevivesOnlyWhenTheWithdrawalSucceeds) {
    LevelLostMenu* menu = Lose();
    ASSERT_NE(menu, nullptr);
    const int price = menu->RevivePrice();
    ASSERT_GT(price, 0);
    Deposit(price - 1);
    Settle();
    EXPECT_FALSE(menu->HealAndContinueButton->Interactable());
    // The method is called directly because the disabled button would hide whether HealAndContinue
    // itself checks the wallet.
    menu->HealAndContinue();
    EXPECT_EQ(world.FindActive<LevelLostMenu>(), menu);
    EXPECT_EQ(Balance(), price - 1);
    EXPECT_EQ(player->Revives, 0);

    // With this coin the balance equals the price exactly, which is enough, and the withdrawal
    // leaves 0.
    Deposit(1);
    menu->HealAndContinue();
    Run(0.05f);
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(player->Revives, 1);
    EXPECT_TRUE(health->IsAlive());
    EXPECT_EQ(world.FindActive<LevelLostMenu>(), nullptr);
}

TEST_F(LevelLostMenuTest, TheBackKeyLeavesTheScreenOpen) {
    LevelLostMenu* menu = Lose();
    ASSERT_NE(menu, nullptr);
    Settle();
    // The screen reports the key as handled, and the checks below show that it did not close.
    EXPECT_TRUE(menu->OnBackPressed());
    Run(1.0f);
    EXPECT_EQ(world.FindActive<LevelLostMenu>(), menu);
    EXPECT_EQ(game->MenuController()->CountVisibleMenus(), 1);
}

// The weapon buttons slide away one after another before the window fades in, and back with a revive.
TEST_F(LevelLostMenuTest, TheWeaponButtonsLeaveForTheScreenAndReturnWithTheRevive) {
    const auto buttons = AddWeaponButtons();
    LevelLostMenu* menu = Lose();
    ASSERT_NE(menu, nullptr);
    // The price is read from the open menu, so the coins can come only after the loss, but they
    // must be there before the button is checked.
    Deposit(menu->RevivePrice());
    Run(0.02f, 0.02f);
    // 0.12 s in: the first is on its way, the second's turn comes at 0.15 s.
    EXPECT_LT(ButtonY(buttons[0]), BUTTON_Y);
    EXPECT_FLOAT_EQ(ButtonY(buttons[1]), BUTTON_Y);
    Run(1.4f, 0.05f);
    EXPECT_FALSE(menu->RetryButton->Interactable());  // the window fades in after both buttons' turns
    Run(0.4f, 0.05f);
    ASSERT_TRUE(menu->HealAndContinueButton->Interactable());
    for (const auto* button : buttons) EXPECT_FLOAT_EQ(ButtonY(button), BUTTON_HIDDEN_Y);

    // The revive runs the slide in the other direction, from -110 back to 24.
    menu->HealAndContinueButton->OnClick.Invoke();
    Run(1.2f, 0.05f);
    for (const auto* button : buttons) EXPECT_FLOAT_EQ(ButtonY(button), BUTTON_Y);
}

}  // namespace
}  // namespace Brakmor::Tests
