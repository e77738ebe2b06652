/*
 * Takes the player from the winning moment to the next choice. OnCreate wires the buttons, picks
 * one of the two continue buttons, counts the win and copies the stored result into previous_.
 * AnimateWindowOpening then builds one sequence whose callbacks drive the rest: BeginShowMenu
 * fills in and stores the result after the slow motion, and Visible unlocks the buttons after the
 * fade. Next level and restart share leaving_, so a second press or a late ad event cannot start
 * another level.
 */
#include "game/Gameplay/UI/LevelWonMenu.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/content/Templates.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "framework/Ads/AdsManager.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Gameplay/LevelRewardView.h"
#include "framework/Helpers/GameTimeScaleController.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/UI/GameScreens.h"

namespace Brakmor {

BRAKMOR_REFLECT(LevelWonMenu) {
    type.Field("BackgroundAnimation", &LevelWonMenu::BackgroundAnimation)
        .Field("LevelNumberText", &LevelWonMenu::LevelNumberText)
        .Field("HighscoreText", &LevelWonMenu::HighscoreText)
        .Field("ContinueButton", &LevelWonMenu::ContinueButton)
        .Field("ContinueWithAdButton", &LevelWonMenu::ContinueWithAdButton)
        .Field("Statistics", &LevelWonMenu::Statistics)
        .Field("LevelStarsParent", &LevelWonMenu::LevelStarsParent)
        .Field("LevelStarsView", &LevelWonMenu::LevelStarsView)
        .Field("ImprovedHighscoreText", &LevelWonMenu::ImprovedHighscoreText)
        .Field("ArmoryButton", &LevelWonMenu::ArmoryButton)
        .Field("PlayAgainButton", &LevelWonMenu::PlayAgainButton)
        .Field("WeaponUpgradesNumberView", &LevelWonMenu::WeaponUpgradesNumberView);
}

namespace {
using KorVane::Gameplay::GameManager;

// Time falls to a fifth of normal speed with a short animation time of 0.25 and returns to 1 with
// a longer one of 2.
constexpr float SLOW_MOTION_SCALE = 0.2f;
constexpr float SLOW_MOTION_ANIMATION_TIME = 0.25f;
constexpr float NORMAL_ANIMATION_TIME = 2;
constexpr float OPENING_SCALE = 2.1f;
constexpr float IMPROVED_POP_SCALE = 3;
constexpr float IMPROVED_POP_DURATION = 0.5f;

// AnimationTime is set before the scale so that the new value is in place when the change begins.
void SetTimeScale(float animationTime, float scale) {
    auto* controller = KorVane::Helpers::GameTimeScaleController::Instance();
    controller->AnimationTime = animationTime;
    controller->SetTimeScale(scale);
}

// An unset button reference is skipped, so a layout without one of the buttons still works.
void SetButtonActive(const Engine::Ref<Engine::Button>& button, bool active) {
    if (Engine::Button* b = button.Get()) b->Owner().SetActive(active);
}

void SetButtonInteractable(const Engine::Ref<Engine::Button>& button, bool interactable) {
    if (Engine::Button* b = button.Get()) b->SetInteractable(interactable);
}

Engine::TweenPtr Eased(Engine::TweenPtr tween, Engine::Ease ease) {
    tween->SetEase(ease);
    return tween;
}
}  // namespace

// The argument is ignored, since BeginShowMenu asks the director for the score. Without a director
// or canvas the menu is opened with a null parent.
LevelWonMenu* LevelWonMenu::Open(int) {
    GameplayManager* director = GameScreens::Director();
    Engine::SceneObject* canvas = director ? director->GameplayCanvas.Get() : nullptr;
    return MenuOf::Open(canvas ? &canvas->Node() : nullptr);
}

void LevelWonMenu::OnCreate() {
    BasicMenuBase::OnCreate();
    level_ = GameScreens::DirectorLevel();
    if (Engine::TextField* text = LevelNumberText.Get()) text->Text = GameScreens::LevelLabel(level_) + " complete";
    if (Engine::Button* b = ContinueButton.Get()) next_ = b->OnClick.SubscribeScoped([this] { NextLevel(); });
    if (Engine::Button* b = ContinueWithAdButton.Get())
        nextAd_ = b->OnClick.SubscribeScoped([this] { NextLevelWithAd(); });
    // Both continue buttons stay locked until Visible, so a press during the slow motion or the
    // fade cannot leave the level early.
    SetButtonInteractable(ContinueButton, false);
    SetButtonInteractable(ContinueWithAdButton, false);

    GameManager* manager = GameManager::Instance();
    KorVane::Ads::AdsManager* ads = KorVane::Ads::AdsManager::Find();
    ads_ = ads;
    const int wins = manager ? manager->GameplayStatistics().LevelsWonWithoutAdCounter() : 0;
    const int played = manager ? manager->GameplayStatistics().TotalNoOfLevelsPlayed : 0;
    visibleContinue_ = ContinueButton;
    // Without an ads manager in the scene the plain continue is the way on.
    if (GameScreens::AdsCanBeOffered(ads)) {
        // An ad needs three things: an odd number of levels played, enough wins counting this one,
        // and an ad already loaded. With a stored counter of 2, 2 + 1 reaches 3, so the ad button
        // is chosen at 7 levels played but not at 8.
        if (played % 2 == 1 && wins + 1 >= WINS_PER_INTERSTITIAL && ads->IsInterstitialAdLoaded()) {
            visibleContinue_ = ContinueWithAdButton;
            adClosed_ = ads->OnInterstitialAdClosedEvent.SubscribeScoped([this] { AdClosedEvent(); });
        } else if (!ads->IsInterstitialAdLoaded()) {
            // Requested whenever none is loaded, whatever the counter says, so a later win can
            // find one ready. This win keeps the plain button.
            ads->LoadInterstitialAd(true);
        }
    }
    // If the ad button was chosen but is not set in the layout, the plain one takes its place and
    // the player still has a way on.
    if (!visibleContinue_) visibleContinue_ = ContinueButton;
    SetButtonActive(ContinueButton, visibleContinue_.Get() == ContinueButton.Get());
    SetButtonActive(ContinueWithAdButton, visibleContinue_.Get() == ContinueWithAdButton.Get());
    // The win is counted here, whichever button is shown, and AdClosedEvent takes three off again.
    // A counter of 2 becomes 3 now and 0 once the ad has closed.
    if (manager) manager->GameplayStatistics().SetLevelsWonWithoutAdCounter(wins + 1);

    upgradePoints_ = GameScreens::TotalAvailableWeaponUpgradePoints();
    // Stored data means the level was won before. It is copied because BeginShowMenu needs the old
    // values for its comparison before it writes the new ones.
    if (const KorVane::Gameplay::LevelData* stored = manager ? manager->LevelsData().GetLevelData(level_) : nullptr) {
        previous_ = *stored;
    } else if (const Engine::Template* reward = manager ? manager->GetLevelRewardTemplate(level_) : nullptr) {
        // A first win of a rewarded level shows its reward in place of the stars.
        if (KorVane::Gameplay::LevelStarsView* stars = LevelStarsView.Get()) stars->Owner().SetActive(false);
        Engine::SceneObject* parent = LevelStarsParent.Get();
        Engine::SceneObject* made = Engine::Templates::Instantiate(*reward, parent ? &parent->Node() : nullptr);
        if (auto* view = made ? made->GetComponent<KorVane::Gameplay::LevelRewardView>() : nullptr) {
            // The delay of 5.9 equals SLOW_MOTION_TIME plus STARS_ANIMATION_DELAY, 5.0 + 0.9. This
            // view is set up before the slow motion, whereas the stars get their delay after it.
            view->Initialize(level_, REWARD_VIEW_DELAY);
            rewarded_ = view->OnWeaponUpgradeRewarded.SubscribeScoped(
                [this](Engine::SceneObject&) { LevelRewardView_OnWeaponUpgradeRewarded(); });
        }
    }

    if (Engine::SceneObject* improved = ImprovedHighscoreText.Get()) improved->SetActive(false);
    if (Engine::Button* b = ArmoryButton.Get()) armory_ = b->OnClick.SubscribeScoped([this] { OpenArmoryMenu(); });
    if (Engine::Button* b = PlayAgainButton.Get()) again_ = b->OnClick.SubscribeScoped([this] { RestartLevel(); });
    SetButtonInteractable(ArmoryButton, false);
    SetButtonInteractable(PlayAgainButton, false);
}

void LevelWonMenu::OnStart() {
    // The badge gets a function instead of a number, so later changes to upgradePoints_ reach it
    // the next time it asks.
    if (KorVane::UI::NumberView* badge = WeaponUpgradesNumberView.Get())
        badge->Initialize([this] { return upgradePoints_; });
}

void LevelWonMenu::OnDestroy() {
    // The handlers capture a bare this, so they are dropped before the menu goes. The tweens on
    // the note and the backdrop are killed for the same reason: their targets must not be animated
    // past this point.
    adClosed_.Reset();
    starsDone_.Reset();
    rewarded_.Reset();
    next_.Reset();
    nextAd_.Reset();
    again_.Reset();
    armory_.Reset();
    if (Engine::SceneObject* improved = ImprovedHighscoreText.Get()) Engine::Tweens::Kill(&improved->Node());
    if (Engine::CanvasGroup* backdrop = BackgroundAnimation.Get()) Engine::Tweens::Kill(backdrop);
    BasicMenuBase::OnDestroy();
}

void LevelWonMenu::AnimateWindowOpening() {
    SetTimeScale(SLOW_MOTION_ANIMATION_TIME, SLOW_MOTION_SCALE);
    if (Engine::Image* blocker = InputBlocker.Get()) blocker->Owner().SetActive(true);
    KillWindowTweens();
    Engine::CanvasGroup* window = Window.Get();
    // The sequence callbacks hold this reference and test it, so they do nothing if the menu has
    // been destroyed in the meantime.
    const Engine::Ref<LevelWonMenu> self(this);
    sequence_ = Engine::Tweens::NewSequence();
    GameScreens::AppendHideWeaponButtons(*sequence_);
    sequence_->AppendInterval(SLOW_MOTION_TIME);
    sequence_->AppendCallback([self] {
        if (!self) return;
        SetTimeScale(NORMAL_ANIMATION_TIME, 1);
        self->BeginShowMenu();
    });
    // Window and backdrop stay hidden until the slow motion ends, then fade in together.
    if (window) {
        // The alpha set in the layout is read before it is zeroed, because it is the value to fade
        // back to. Meanwhile the scale shrinks from 2.1 to 1.
        const float alpha = window->Alpha;
        window->Alpha = 0;
        Engine::SceneNode& node = window->Node();
        node.SetLocalScale({OPENING_SCALE, OPENING_SCALE, OPENING_SCALE});
        sequence_->Append(
            Eased(Engine::UiTweens::Fade(*window, alpha, BASIC_MENU_DURATION_FADE_IN), Engine::Ease::OutCirc));
        // Joined, not appended, so that scaling runs alongside the fade instead of after it.
        sequence_->Join(Eased(Engine::Tweens::Scale(node, 1.0f, BASIC_MENU_DURATION_FADE_IN), Engine::Ease::OutCirc));
    } else {
        // Without a window an equal pause stands in for the fade, which keeps Visible at the same
        // moment and gives the backdrop a step to join.
        sequence_->AppendInterval(BASIC_MENU_DURATION_FADE_IN);
    }
    if (Engine::CanvasGroup* backdrop = BackgroundAnimation.Get()) {
        const float alpha = backdrop->Alpha;
        backdrop->Alpha = 0;
        sequence_->Join(
            Eased(Engine::UiTweens::Fade(*backdrop, alpha, BASIC_MENU_DURATION_FADE_IN), Engine::Ease::OutCirc));
    }
    // Appended after the fade, so the buttons unlock once the window has fully appeared.
    sequence_->AppendCallback([self] {
        if (self) self->Visible();
    });
    Timed(*sequence_);
    FadeInBackdrop(Engine::Ease::OutCirc);
}

// The order matters: the texts show this run's own score, then the result is merged with the old
// one, and the merged values are saved last.
void LevelWonMenu::BeginShowMenu() {
    const GameplayManager* director = GameScreens::Director();
    int score = director ? director->GetHighscore() : 0;
    int stars = director ? director->Stars() : 0;
    if (Engine::TextField* text = HighscoreText.Get())
        text->Text = score > 0 ? "+" + std::to_string(score) : std::to_string(score);
    if (GameplayStatsView* stats = Statistics.Get()) {
        const Player* player = GameScreens::FindPlayer();
        stats->UpdateUI(player ? player->LevelStats : GameplayStats{});
    }
    KorVane::Gameplay::LevelStarsView* starsView = LevelStarsView.Get();
    // False as well when OnCreate has hidden the stars in favour of a reward. Their completion
    // event must not be waited for then, as no animation is started.
    const bool starsShown = starsView && starsView->Owner().ActiveInHierarchy();
    if (starsShown)
        starsView->SetStateAndPlayAnimation(static_cast<std::uint8_t>(std::clamp(stars, 0, 3)), STARS_ANIMATION_DELAY);
    // Score and stars are merged separately. An old 1200 with 3 stars and a new 1500 with 2 stars
    // give 1500 and 3, which counts as improved because 1500 > 1200. A new 1000 with 2 stars
    // leaves 1200 and 3, with no improvement. On a first win previous_ is empty and improved_
    // stays false.
    if (previous_) {
        score = std::max(score, static_cast<int>(previous_->Highscore));
        stars = std::max(stars, static_cast<int>(previous_->Stars));
        improved_ = score > previous_->Highscore || stars > previous_->Stars;
    }
    // The improved note pops once the stars are in (at once without a stars view).
    if (improved_) {
        if (starsShown)
            starsDone_ = starsView->OnAnimationComplete.SubscribeScoped([this] { PopImprovedText(); });
        else
            PopImprovedText();
    }
    // The merged values are passed on, so a weaker replay does not lower the stored result.
    if (GameManager* manager = GameManager::Instance())
        manager->LevelsData().ForceSaveLevelResult(level_, score, static_cast<std::uint8_t>(std::clamp(stars, 0, 255)));
}

void LevelWonMenu::PopImprovedText() {
    Engine::SceneObject* text = ImprovedHighscoreText.Get();
    if (!text) return;
    text->SetActive(true);
    Engine::SceneNode& node = text->Node();
    // The layout's own scale is read before the jump to 3, since the tween has to shrink the note
    // back to it.
    const Engine::Vector3 scale = node.LocalScale();
    node.SetLocalScale({IMPROVED_POP_SCALE, IMPROVED_POP_SCALE, IMPROVED_POP_SCALE});
    Timed(Engine::Tweens::Scale(node, scale, IMPROVED_POP_DURATION)->SetEase(Engine::Ease::InQuad));
}

// Counts the points again after the reward; the badge function reads the updated field.
void LevelWonMenu::LevelRewardView_OnWeaponUpgradeRewarded() {
    upgradePoints_ = GameScreens::TotalAvailableWeaponUpgradePoints();
}

void LevelWonMenu::Visible() {
    BasicMenuBase::Visible();
    // One continue button is unlocked, the one OnCreate chose; the other is inactive.
    SetButtonInteractable(visibleContinue_, true);
    SetButtonInteractable(ArmoryButton, true);
    SetButtonInteractable(PlayAgainButton, true);
}

// Closing has no animation: the buttons are locked first, then Hidden is called at once.
void LevelWonMenu::AnimateWindowClosing() {
    SetButtonInteractable(visibleContinue_, false);
    SetButtonInteractable(ArmoryButton, false);
    SetButtonInteractable(PlayAgainButton, false);
    Hidden();
}

// Neither closes the menu nor starts a level; the way out is through the buttons.
bool LevelWonMenu::OnBackPressed() { return true; }

// Reached from the plain button, from an ad that could not be shown and from the ad closed event.
// The first call sets leaving_ and later ones return at once.
void LevelWonMenu::StartNextLevel() {
    if (leaving_) return;
    leaving_ = true;
    const int next = level_ + 1;
    Close();
    GameScreens::StartLevel(next);
}

void LevelWonMenu::NextLevel() { StartNextLevel(); }

void LevelWonMenu::NextLevelWithAd() {
    KorVane::Ads::AdsManager* ads = ads_.Get();
    // Once the ad is showing, the menu stays open with its button hidden, and AdClosedEvent moves
    // on. If it cannot be shown, the next level starts right away.
    if (ads && ads->ShowInterstitialAd(NEXT_LEVEL_TRIGGER)) {
        SetButtonActive(ContinueWithAdButton, false);
        return;
    }
    StartNextLevel();
}

void LevelWonMenu::AdClosedEvent() {
    KorVane::Ads::AdsManager* ads = ads_.Get();
    // Wins are taken off the counter when the closed ad carries this menu's trigger. Three are
    // subtracted instead of resetting to zero, so surplus wins carry over: a counter of 5 becomes
    // 2. The next level starts in either case.
    if (ads && ads->Trigger() == NEXT_LEVEL_TRIGGER) {
        ads->ResetTrigger();
        if (GameManager* manager = GameManager::Instance()) {
            auto& statistics = manager->GameplayStatistics();
            statistics.SetLevelsWonWithoutAdCounter(statistics.LevelsWonWithoutAdCounter() - WINS_PER_INTERSTITIAL);
        }
    }
    StartNextLevel();
}

// Uses the same leaving_ flag as StartNextLevel, so whichever of the two is chosen first wins.
void LevelWonMenu::RestartLevel() {
    if (leaving_) return;
    leaving_ = true;
    Close();
    GameScreens::StartLevel(level_);
}

void LevelWonMenu::OpenArmoryMenu() {
    // The callback may run after this menu is gone, so it goes through a reference that it checks.
    // Points may have been spent in the armory, hence the new count.
    const Engine::Ref<LevelWonMenu> self(this);
    GameScreens::OpenArmory([self] {
        if (LevelWonMenu* menu = self.Get()) menu->upgradePoints_ = GameScreens::TotalAvailableWeaponUpgradePoints();
    });
}

}  // namespace Brakmor
