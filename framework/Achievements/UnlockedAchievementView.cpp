/*
 * Plays the popup of one record from slide-in to its own destruction. Initialize fills the texts
 * and starts a sequence, which pays the reward and releases the game before sliding out. OnDestroy
 * repeats both steps, so a popup cut short leaves the same result as one that finished; flags in
 * the record and in this view make the repeats harmless.
 */
#include "framework/Achievements/UnlockedAchievementView.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextField.h"
#include "framework/Achievements/AchievementStateView.h"
#include "framework/Helpers/GameTimeScaleController.h"
#include "framework/Input/InputManager.h"

namespace KorVane::Achievements {

BRAKMOR_REFLECT(UnlockedAchievementView) {
    type.Field("Title", &UnlockedAchievementView::Title)
        .Field("Icon", &UnlockedAchievementView::Icon)
        .Field("Description", &UnlockedAchievementView::Description)
        .Field("RewardText", &UnlockedAchievementView::RewardText);
}

void UnlockedAchievementView::OnCreate() {
    achievementState_ = Owner().GetComponentInChildren<AchievementStateView>(true);
    canvasGroup_ = Owner().GetComponent<Engine::CanvasGroup>();
}

UnlockedAchievementView& UnlockedAchievementView::Initialize(std::shared_ptr<UnlockedAchievement> record,
                                                             bool pauseGameplay) {
    unlockedAchievement_ = std::move(record);
    if (!unlockedAchievement_) return *this;
    const UnlockedAchievement& r = *unlockedAchievement_;
    if (Title) Title->Text = r.Name;
    if (Icon) Icon->SetSprite(r.Icon);
    // From locked to gold the stars are done at 1.60 s, before the hold ends at 1.90 s.
    if (AchievementStateView* state = achievementState_.Get())
        state->SetStateAndPlayAnimation(r, STATE_ANIMATION_DELAY);
    if (Description) Description->Text = r.Description;
    if (RewardText) {
        RewardText->Text = std::to_string(r.TotalReward);
        if (r.RewardCurrency) RewardText->SetColor(r.RewardCurrency->Color);
    }
    PlayAnimation(pauseGameplay);
    return *this;
}

void UnlockedAchievementView::DepositTotalReward() {
    if (unlockedAchievement_) unlockedAchievement_->DepositReward();
}

void UnlockedAchievementView::PlayAnimation(bool pauseGameplay) {
    auto* rect = Owner().GetComponent<Engine::LayoutRect>();
    if (!rect) return;
    const float h = rect->Size().y;
    const Engine::Vector2 rest = rect->AnchoredPosition();
    // Start and end of the slide: with a height of 200 the popup travels from y = -200 to its
    // layout position and back.
    const Engine::Vector2 below{rest.x, -h};
    rect->SetAnchoredPosition(below);

    if (pauseGameplay) {
        auto* timeScale = Helpers::GameTimeScaleController::Instance();
        // Read before the scale is set to 0, or ReleaseGameplay would have only 0 to restore.
        timeScaleBefore_ = timeScale->TimeScale();
        // Input, not the menus' switch of the Game map: a menu open under the popup stays in charge.
        auto* input = Input::InputManager::Instance();
        input->SetInputEnabled(false);
        timeScale->SetTimeScaleImmediate(0);
        heldInput_ = input;
        heldTimeScale_ = timeScale;
        holdsGameplay_ = true;
    }

    sequence_ = Engine::Tweens::NewSequence();
    // Unscaled, because the popup itself may have stopped scaled time and would then never finish.
    sequence_->SetUnscaledTime().LinkTo(Owner());
    auto moveIn = Engine::UiTweens::AnchorPos(*rect, rest, UNLOCKED_ACHIEVEMENT_DURATION_FADE_IN);
    moveIn->SetEase(Engine::Ease::OutCirc);
    sequence_->Append(moveIn);
    sequence_->AppendInterval(UNLOCKED_ACHIEVEMENT_DURATION_HOLD);
    // Runs at 0.25 + 1.65 = 1.90 s, so play resumes while the popup slides out over the last 0.25
    // s.
    sequence_->AppendCallback([this] {
        DepositTotalReward();
        ReleaseGameplay();
    });
    auto moveOut = Engine::UiTweens::AnchorPos(*rect, below, UNLOCKED_ACHIEVEMENT_DURATION_FADE_OUT);
    moveOut->SetEase(Engine::Ease::InCirc);
    sequence_->Append(moveOut);
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) {
        auto fade = Engine::UiTweens::Fade(*group, 0, UNLOCKED_ACHIEVEMENT_DURATION_FADE_OUT);
        fade->SetEase(Engine::Ease::InCirc);
        sequence_->Join(fade);
    }
    // Destroying the owner leads to OnDestroy, whose event tells the manager that the next popup
    // may start.
    sequence_->OnComplete([this] { Engine::World::Current().Destroy(Owner()); });
}

// Only the first call after a pause acts; a popup that never paused the game leaves input and time
// scale alone.
void UnlockedAchievementView::ReleaseGameplay() {
    if (!holdsGameplay_) return;
    holdsGameplay_ = false;
    // Held, not looked up: at teardown a lookup could make new managers.
    if (Input::InputManager* input = heldInput_.Get()) input->SetInputEnabled(true);
    // Someone who changed the scale meanwhile keeps the change.
    if (Helpers::GameTimeScaleController* timeScale = heldTimeScale_.Get(); timeScale && timeScale->TimeScale() == 0)
        timeScale->SetTimeScaleImmediate(timeScaleBefore_);
}

void UnlockedAchievementView::OnDestroy() {
    // Killed first, so no callback of the sequence can run on a view being torn down.
    if (sequence_) sequence_->Kill();
    sequence_.reset();
    // Cut short (scene unloaded, quit): the reward is still earned and the game still resumes.
    DepositTotalReward();
    ReleaseGameplay();
    // Raised last, because the manager drops its hold on the record in response.
    OnDestroyEvent(*this);
}

}  // namespace KorVane::Achievements
