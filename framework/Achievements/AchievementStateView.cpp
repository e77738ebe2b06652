/*
 * Shows a tier as up to three stars and animates the ones gained by a tier change. Both ways in
 * first set the final visibility through SetState(AchievementState); the animated one then shrinks
 * the new stars to nothing and lets a sequence bring them back in turn. The sequence's callbacks
 * use this component, so it is killed on destruction and before another one starts.
 */
#include "framework/Achievements/AchievementStateView.h"

#include "engine/content/Templates.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/Image.h"
#include "framework/Achievements/Achievement.h"

namespace KorVane::Achievements {

BRAKMOR_REFLECT(AchievementStateView) {
    type.Field("BronzeStar", &AchievementStateView::BronzeStar)
        .Field("SilverStar", &AchievementStateView::SilverStar)
        .Field("GoldStar", &AchievementStateView::GoldStar)
        .Field("AchievementUnlockedParticleTemplate", &AchievementStateView::AchievementUnlockedParticleTemplate);
}

// Stars add up: locked shows none, silver shows bronze and silver, gold shows all three. A star
// without a reference is skipped.
void AchievementStateView::SetState(AchievementState state) {
    if (BronzeStar) BronzeStar->Owner().SetActive(state != AchievementState::locked);
    if (SilverStar) SilverStar->Owner().SetActive(state > AchievementState::bronze);
    if (GoldStar) GoldStar->Owner().SetActive(state == AchievementState::gold);
}

void AchievementStateView::SetState(const Achievement& achievement) { SetState(achievement.State); }

void AchievementStateView::SetStateAndPlayAnimation(const UnlockedAchievement& record, float delay) {
    SetState(record.NewState);
    if (sequence_) sequence_->Kill();
    sequence_ = Engine::Tweens::NewSequence();
    sequence_->SetUnscaledTime(USE_UNSCALED_TIME_FOR_ANIMATIONS).LinkTo(Owner());
    sequence_->AppendInterval(delay);

    const AchievementState from = record.OldState;
    const AchievementState to = record.NewState;
    // A star is new when the old tier lacked it and the new one has it: locked to silver gives
    // true, true, false. The first test looks at the old tier alone, so it counts on NewState
    // being above locked.
    const bool newStars[] = {
        from == AchievementState::locked,
        from < AchievementState::silver && to >= AchievementState::silver,
        to == AchievementState::gold && from != AchievementState::gold,
    };
    Engine::Image* stars[] = {BronzeStar.Get(), SilverStar.Get(), GoldStar.Get()};
    for (int i = 0; i < 3; ++i) {
        Engine::Image* star = stars[i];
        if (!newStars[i] || !star) continue;
        // Done now, not in the sequence, so the star stays unseen during the delay.
        star->Node().SetLocalScale({0, 0, 0});
        Engine::Color c = star->GetColor();
        c.a = 0;
        star->SetColor(c);
        // The callback runs later, when the star may be gone, so it holds a Ref and checks it.
        Engine::Ref<Engine::Image> ref(star);
        sequence_->AppendCallback([this, ref] {
            if (Engine::Image* s = ref.Get()) InstantiateParticleEffect(*s);
        });
        auto scale = Engine::Tweens::Scale(star->Node(), 1.0f, UNLOCKED_ACHIEVEMENT_STATE_DURATION_FADE_IN);
        scale->SetEase(Engine::Ease::OutBack);
        // Append waits for the previous star, while Join below runs the fade alongside. From
        // locked to gold with a delay of 0.25 the stars start at 0.25, 0.70 and 1.15 s and end at
        // 1.60.
        sequence_->Append(scale);
        auto fade = Engine::UiTweens::Fade(*star, 1, UNLOCKED_ACHIEVEMENT_STATE_DURATION_FADE_IN);
        fade->SetEase(Engine::Ease::OutQuint);
        sequence_->Join(fade);
    }
}

void AchievementStateView::InstantiateParticleEffect(Engine::Image& star) {
    if (!AchievementUnlockedParticleTemplate.target) return;
    Engine::SceneObject* effect =
        Engine::Templates::Instantiate(*AchievementUnlockedParticleTemplate.target, &star.Node());
    if (!effect) return;
    if (auto* particles = effect->GetComponent<Engine::ParticleSystem>()) particles->Play();
}

void AchievementStateView::OnDestroy() {
    if (sequence_) sequence_->Kill();
    sequence_.reset();
}

}  // namespace KorVane::Achievements
