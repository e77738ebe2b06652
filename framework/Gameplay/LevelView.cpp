/*
 * Drives one level button that can be relabelled many times over. SetLevel derives the locked and
 * current states from two level numbers and resets the button's parts from them, so little needs
 * to be known about what it showed before. SetReward adds the reward icon and has to come after
 * SetLevel, which hides that image. The highlight and reward animations loop endlessly, so they
 * are held in members and stopped before being replaced and on destruction.
 */
#include "framework/Gameplay/LevelView.h"

#include <charconv>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/Gameplay/GameManager.h"

namespace KorVane::Gameplay {

BRAKMOR_REFLECT(LevelView) {
    type.Field("ButtonImage", &LevelView::ButtonImage)
        .Field("LevelNumber", &LevelView::LevelNumber)
        .Field("LockedIcon", &LevelView::LockedIcon)
        .Field("Highlight", &LevelView::Highlight)
        .Field("ThreeStarsView", &LevelView::ThreeStarsView)
        .Field("AnimateHighlight", &LevelView::AnimateHighlight)
        .Field("RewardImage", &LevelView::RewardImage);
}

void LevelView::OnCreate() {
    layoutRect_ = Owner().GetComponent<Engine::LayoutRect>();
    button_ = Owner().GetComponentInChildren<Engine::Button>(true);
    if (Engine::Button* b = button_.Get()) {
        const Engine::Ref<LevelView> self(this);
        // Reads levelNum_ at the moment of the click, so one subscription serves every level the
        // button is given.
        click_ = b->OnClick.SubscribeScoped([self] {
            if (!self) return;
            if (GameManager* game = GameManager::Find()) game->StartLevel(self->levelNum_);
        });
    }
}

void LevelView::OnDestroy() {
    click_.Reset();
    StopHighlight();
    StopReward();
}

void LevelView::SetLevel(int levelNum) {
    const GameManager* game = GameManager::Find();
    // Without a game manager the current level counts as 1, which leaves only level 1 open.
    SetLevel(levelNum, game ? game->LevelNumber() : 1);
}

void LevelView::SetLevel(int levelNum, int currentLevel) {
    levelNum_ = levelNum;
    // With current level 7, levels up to 7 are open and 8 is the first locked one.
    locked_ = levelNum > currentLevel;
    // Cleared first, so a locked level does not keep the record of the level shown before.
    levelData_ = nullptr;
    if (!locked_)
        if (const GameManager* game = GameManager::Find()) levelData_ = game->LevelsData().GetLevelData(levelNum);
    const bool current = levelNum == currentLevel;

    if (Engine::Button* b = button_.Get()) b->SetInteractable(!locked_);
    if (Engine::SceneObject* icon = LockedIcon.Get()) icon->SetActive(locked_);
    if (Engine::TextField* number = LevelNumber.Get()) {
        number->Owner().SetActive(!locked_);
        if (!locked_) {
            // Written in place: a recycled button must not allocate per row scrolled.
            char digits[12];
            // Twelve characters hold any 32-bit value, the longest being 11 with its sign. No
            // terminator is written, so the returned end gives the length.
            const auto end = std::to_chars(digits, digits + sizeof digits, levelNum).ptr;
            number->Text.assign(digits, end);
        }
    }
    if (LevelStarsView* stars = ThreeStarsView.Get()) stars->Owner().SetActive(!locked_);
    if (Engine::Image* reward = RewardImage.Get()) reward->Owner().SetActive(false);
    if (Engine::SceneObject* highlight = Highlight.Get()) highlight->SetActive(current);
    if (Engine::Image* image = ButtonImage.Get()) image->SetColor(current ? CURRENT_LEVEL_COLOR : OTHER_LEVEL_COLOR);

    if (AnimateHighlight) {
        // Runs even if this level is not current: a button that just lost the highlight must stop
        // its tweens.
        StopHighlight();
        if (Engine::SceneObject* highlight = Highlight.Get(); highlight && current) {
            Engine::SceneNode& node = highlight->Node();
            // Each incremental loop starts where the last one ended, so steps of -10 degrees add
            // up to a steady spin.
            highlightSpin_ = Engine::Tweens::RotateBy(node, {0, 0, -10}, 1);
            highlightSpin_->SetEase(Engine::Ease::Linear)
                .SetLoops(Engine::Tween::Endless, Engine::LoopType::Incremental)
                .SetUnscaledTime(USE_UNSCALED_TIME_FOR_ANIMATIONS);
            // A stopped pulse may have left the scale anywhere between 1 and 1.2.
            node.SetLocalScale({1, 1, 1});
            highlightPulse_ = Engine::Tweens::Scale(node, 1.2f, 1);
            highlightPulse_->SetEase(Engine::Ease::InOutQuad)
                .SetLoops(Engine::Tween::Endless, Engine::LoopType::Yoyo)
                .SetUnscaledTime(USE_UNSCALED_TIME_FOR_ANIMATIONS);
        }
    }
    // A recycled button keeps no stars of the level it showed before.
    if (LevelStarsView* stars = ThreeStarsView.Get()) stars->SetState(levelData_ && !current ? levelData_->Stars : 0);
}

void LevelView::SetReward(const Engine::AssetRef<Engine::Sprite>& icon) {
    // Comes before the check for an icon, so that passing none also ends the former level's shake.
    StopReward();
    Engine::Image* image = RewardImage.Get();
    if (!icon || !image) return;
    image->Owner().SetActive(true);
    image->SetSprite(icon);
    rewardSequence_ = Engine::Tweens::NewSequence();
    rewardSequence_->SetUnscaledTime(USE_UNSCALED_TIME_FOR_ANIMATIONS);
    // The random waits and strength keep neighbouring buttons from shaking in step. They are drawn
    // once per call and repeat in each loop, which lasts between 4.5 (0.5 + 1.5 + 2.5) and 5.5.
    rewardSequence_->AppendInterval(Engine::Random::Range(0.5f, 1.0f));
    rewardSequence_->Append(Engine::Tweens::ShakeRotation(
        image->Node(), 1.5f, 18, 8, Engine::Random::Range(65.0f, 75.0f), true, Engine::ShakeRandomness::Harmonic));
    rewardSequence_->AppendInterval(Engine::Random::Range(2.5f, 3.0f));
    rewardSequence_->SetLoops(Engine::Tween::Endless);
    rewardSequence_->LinkTo(image->Owner());
}

// Safe to repeat, since the handles are emptied after the kill and tested before it.
void LevelView::StopHighlight() {
    if (highlightSpin_) highlightSpin_->Kill();
    if (highlightPulse_) highlightPulse_->Kill();
    highlightSpin_.reset();
    highlightPulse_.reset();
}

void LevelView::StopReward() {
    if (rewardSequence_) rewardSequence_->Kill();
    rewardSequence_.reset();
}

}  // namespace KorVane::Gameplay
