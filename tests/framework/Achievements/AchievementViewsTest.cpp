/*
 * Tests the views that show achievements: the popup for an unlocked tier, the gauge with its tier
 * markers, and the list with its badges. A value registered on the manager queues a popup, which a
 * later world step shows. The popup turns input off and stops time, then pays the reward and gives
 * both back at the end of its hold. Because game time stands still, the steps count unscaled time.
 * The gauge tests bypass the queue and change an achievement directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/Templates.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputActionSet.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextField.h"
#include "framework/Achievements/AchievementGauge.h"
#include "framework/Achievements/AchievementView.h"
#include "framework/Achievements/UnlockedAchievementView.h"
#include "framework/Helpers/GameTimeScaleController.h"
#include "framework/Input/InputManager.h"
#include "framework/Menus/AchievementsListMenu.h"
#include "framework/UI/AutoHideNotifier.h"
#include "tests/framework/Achievements/AchievementsFixture.h"

namespace KorVane::Tests {
namespace {

using Achievements::AchievementState;
using Achievements::UnlockedAchievementView;

class AchievementViewsTest : public AchievementsTest {
protected:
    Achievements::AchievementsManager* MakeShowingManager(int achievements) {
        auto* manager = MakeManager(achievements);
        // Sets the name and the target together, so that the manager has a template to make popups
        // from.
        manager->UnlockedAchievementViewTemplate.name = "UnlockedAchievementView";
        manager->UnlockedAchievementViewTemplate.target = Engine::Templates::Find("UnlockedAchievementView");
        return manager;
    }
    // Finds nothing once the popup is gone or before it is made, so tests check the result before
    // reading it.
    static UnlockedAchievementView* Popup() { return Engine::World::Current().FindActive<UnlockedAchievementView>(); }
};

TEST_F(AchievementViewsTest, PopupsShowOneAfterAnotherPayingAtTheEndOfTheHold) {
    auto* manager = MakeShowingManager(2);
    // Jumping from locked to gold pays all three tiers in one popup: 5 + 20 + 50 = 75.
    manager->RegisterValue(0, 100);  // locked to gold: 75
    manager->RegisterValue(1, 10);   // bronze: 5
    Step(1);
    UnlockedAchievementView* first = Popup();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Record()->NewState, AchievementState::gold);
    EXPECT_EQ(first->RewardText->Text, "75");
    // The shown record has already left the queue; only the second one waits.
    EXPECT_EQ(manager->QueuedPopupCount(), 1);
    EXPECT_FALSE(Input::InputManager::Instance()->InputEnabled());
    EXPECT_EQ(Engine::Time::TimeScale(), 0);

    Step(34);  // 1.75 s of unscaled time: still holding
    EXPECT_EQ(Coins(), 0);
    // 1 + 34 + 4 steps of 0.05 s make 1.95 s. Payment, input and time scale all come back here,
    // while the popup still has to slide out.
    Step(4);  // past 1.9 s
    EXPECT_EQ(Coins(), 75);
    EXPECT_TRUE(Input::InputManager::Instance()->InputEnabled());
    EXPECT_EQ(Engine::Time::TimeScale(), 1);

    Step(8);  // slid out and gone; the next one follows
    UnlockedAchievementView* second = Popup();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Record()->NewState, AchievementState::bronze);
    EXPECT_EQ(manager->QueuedPopupCount(), 0);
    Step(50);
    // The bronze reward of 5 comes on top of the 75 already paid.
    EXPECT_EQ(Coins(), 80);
    EXPECT_FALSE(Popup());
    EXPECT_FALSE(manager->PopupDisplaying());
}

TEST_F(AchievementViewsTest, PopupGivesBackInputAndTimeScaleButNotAMenusSwitch) {
    auto* manager = MakeShowingManager(1);
    auto* input = Input::InputManager::Instance();
    // A scale other than 1 shows that the popup restores what it found and not a fixed value.
    Helpers::GameTimeScaleController::Instance()->SetTimeScaleImmediate(0.5f);
    input->SetMenusOverlayVisible(true);  // a menu switched the Game map off under the popup
    manager->RegisterValue(0, 10);
    // 60 steps are 3 s, enough for the popup to come and go.
    Step(60);
    EXPECT_TRUE(input->InputEnabled());
    const auto* game = input->InputActions() ? input->InputActions()->FindMap("Game") : nullptr;
    ASSERT_TRUE(game);
    // The popup undoes only its own switch. Turning the map on here would let game input through
    // under the open menu.
    EXPECT_FALSE(game->Enabled());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.5f);
}

TEST_F(AchievementViewsTest, PopupCutShortStillPaysAndResumes) {
    auto* manager = MakeShowingManager(1);
    manager->RegisterValue(0, 10);
    // Only 0.15 s in, so the popup is destroyed long before its normal payment at about 1.9 s.
    Step(3);
    ASSERT_TRUE(Popup());
    Engine::World::Current().Destroy(Popup()->Owner());
    Step(1);
    // Destruction must pay and release just as the end of the hold does; otherwise the game would
    // stay frozen without input.
    EXPECT_EQ(Coins(), 5);
    EXPECT_TRUE(Input::InputManager::Instance()->InputEnabled());
    EXPECT_EQ(Engine::Time::TimeScale(), 1);
    EXPECT_FALSE(manager->PopupDisplaying());
}

TEST_F(AchievementViewsTest, QuitWithAPopupOnScreenPaysItBeforeTheWalletsSave) {
    auto* manager = MakeShowingManager(1);
    manager->RegisterValue(0, 10);
    Step(3);
    ASSERT_TRUE(Popup());
    world.Quit();
    // The four bytes from offset 8 hold the first wallet's amount, lowest byte first. A 5 there
    // shows that the payment came before the save.
    EXPECT_EQ(folder.Read("wallets.dat").substr(8, 4), Le(5));
}

// Takes the gauge from an instantiated entry and pairs it with the manager's first achievement, so
// tests can drive both without a screen.
class GaugeTest : public AchievementViewsTest {
protected:
    void SetUp() override {
        AchievementViewsTest::SetUp();
        auto* manager = MakeManager(1);
        Engine::SceneObject* entry = Engine::Templates::Instantiate(*Engine::Templates::Find("AchievementView"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers unchecked.
        ASSERT_TRUE(entry);
        gauge = entry->GetComponentInChildren<Achievements::AchievementGauge>(true);
        ASSERT_TRUE(gauge);
        // Gives the bar a known width, since the markers are placed as fractions of it.
        gauge->ProgressBar->Layout().SetSizeDelta({200, 24});
        // Points into the manager's vector, so nothing may add or remove achievements while a test
        // uses it.
        achievement = &manager->Achievements[0];
    }
    float MarkerX(const Engine::Ref<Engine::Image>& star) const { return star->Layout().AnchoredPosition().x; }

    Achievements::AchievementGauge* gauge = nullptr;
    Achievements::Achievement* achievement = nullptr;
};

TEST_F(GaugeTest, MarksTheTierGoalsAlongTheBar) {
    const float w = gauge->ProgressBar->Layout().Size().x;
    achievement->RegisterValue(35);  // bronze, next 50
    gauge->UpdateView(*achievement);
    // The bar runs from 0 to the next goal: 35 / 50 = 0.7. Bronze at 10 sits at 10 / 50 = 0.2 of
    // the width, silver at the very end, and gold, beyond the end, is hidden.
    EXPECT_FLOAT_EQ(gauge->ProgressBar->FillAmount, 0.7f);
    EXPECT_EQ(gauge->Text->Text, "35 / 50");
    EXPECT_FLOAT_EQ(MarkerX(gauge->BronzeStar), 0.2f * w);
    EXPECT_FLOAT_EQ(MarkerX(gauge->SilverStar), w);
    EXPECT_TRUE(gauge->SilverStar->Owner().ActiveSelf());
    EXPECT_FALSE(gauge->GoldStar->Owner().ActiveSelf());

    achievement->RegisterValue(120);
    gauge->UpdateView(*achievement);
    // With no tier left the progress of 120 becomes the end of the bar. It is full, the text drops
    // the goal, and each star sits at its goal divided by 120.
    EXPECT_FLOAT_EQ(gauge->ProgressBar->FillAmount, 1);
    EXPECT_EQ(gauge->Text->Text, "120");
    EXPECT_FLOAT_EQ(MarkerX(gauge->BronzeStar), w * 10 / 120);
    EXPECT_FLOAT_EQ(MarkerX(gauge->SilverStar), w * 50 / 120);
    EXPECT_FLOAT_EQ(MarkerX(gauge->GoldStar), w * 100 / 120);

    // 120 - 200 leaves -80, a scale on which the goals have no sensible place. Only finite numbers
    // are required, as a NaN or infinity would spoil the layout.
    achievement->RegisterProgress(-200);  // at gold the next goal is the progress: now below 0
    gauge->UpdateView(*achievement);
    EXPECT_TRUE(std::isfinite(MarkerX(gauge->GoldStar)));
    EXPECT_TRUE(std::isfinite(gauge->ProgressBar->FillAmount));
}

TEST_F(AchievementViewsTest, ListShowsEveryAchievementAndASeenBadgeLowersTheCount) {
    auto* manager = MakeManager(3);
    manager->RegisterValue(1, 60);
    manager->RegisterValue(2, 10);
    // With no template no popup appears, so the step below leaves input and time as they are.
    manager->UnlockedAchievementViewTemplate = {};
    // Two achievements reached a tier and raised their badges; the untouched first one has none.
    ASSERT_EQ(manager->GetNumberOfUnvisitedAchievements(), 2);

    auto* list = Engine::Templates::Instantiate(*Engine::Templates::Find("AchievementsListMenu"));
    ASSERT_TRUE(list);
    Step(1);  // the entries are made on the screen's first frame
    std::vector<Achievements::AchievementView*> views;
    list->GetComponentsInChildren(views, true);
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[1]->Title->Text, "A1");
    EXPECT_EQ(views[1]->Description->Text, "A1 tier 3");  // next tier's description
    // A value of 60 is silver, so the entry offers the gold reward alone and not a sum.
    EXPECT_EQ(views[1]->RewardText->Text, "50");
    auto* badge = views[1]->Owner().GetComponentInChildren<Helpers::UI::AutoHideNotifier>(true);
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->Owner().ActiveSelf());

    badge->OnAutoHideEvent.Invoke();
    badge->OnAutoHideEvent.Invoke();  // counted once
    EXPECT_EQ(manager->GetNumberOfUnvisitedAchievements(), 1);
    EXPECT_FALSE(manager->Achievements[1].BadgeVisible);
}

}  // namespace
}  // namespace KorVane::Tests
