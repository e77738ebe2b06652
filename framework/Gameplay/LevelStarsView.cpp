/*
 * Shows a star count on three images, either at once or as one sequence that pops in the earned
 * stars in turn. SetStateAndPlayAnimation first applies SetState, then makes the earned stars
 * invisible and queues an effect, a growth and a fade for each. The running animation is held in
 * sequence_, which Kill stops before a replay and on destruction.
 */
#include "framework/Gameplay/LevelStarsView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "framework/Gameplay/LevelData.h"

namespace KorVane::Gameplay {

BRAKMOR_REFLECT(LevelStarsView) {
    type.Field("BronzeStar", &LevelStarsView::BronzeStar)
        .Field("SilverStar", &LevelStarsView::SilverStar)
        .Field("GoldStar", &LevelStarsView::GoldStar)
        .Field("StarReachedParticleTemplate", &LevelStarsView::StarReachedParticleTemplate);
}

void LevelStarsView::SetState(std::uint8_t stars) {
    const Engine::Ref<Engine::Image>* images[] = {&BronzeStar, &SilverStar, &GoldStar};
    // A count of 2 shows bronze and silver; counts above 3 show all three.
    for (int i = 0; i < 3; ++i)
        if (Engine::Image* star = images[i]->Get()) star->Owner().SetActive(stars >= i + 1);
}

void LevelStarsView::SetState(const LevelData& data) { SetState(data.Stars); }

void LevelStarsView::SetStateAndPlayAnimation(std::uint8_t stars, float delayAnimation) {
    SetState(stars);
    // Stops a previous run, which would otherwise drive the same scales and colours.
    Kill();
    sequence_ = Engine::Tweens::NewSequence();
    sequence_->SetUnscaledTime(USE_UNSCALED_TIME_FOR_ANIMATIONS);
    if (delayAnimation > 0) sequence_->AppendInterval(delayAnimation);
    const Engine::Ref<Engine::Image>* images[] = {&BronzeStar, &SilverStar, &GoldStar};
    for (int i = 0; i < 3 && i < stars; ++i) {
        Engine::Image* star = images[i]->Get();
        if (!star) continue;
        // Done for the earned stars now, not at their turn: SetState has already activated them,
        // so those still waiting would be seen at full size.
        star->Node().SetLocalScale({0, 0, 0});
        Engine::Color c = star->GetColor();
        c.a = 0;
        star->SetColor(c);
        const Engine::Ref<LevelStarsView> self(this);
        const Engine::Ref<Engine::Image> ref(star);
        sequence_->AppendCallback([self, ref] {
            if (self && ref) self->InstantiateParticleEffect(*ref);
        });
        // Appended, so each star waits for the one before, while the fade below is joined to run
        // alongside. Three stars take 3 * 0.45 = 1.35 after the delay.
        sequence_->Append(Engine::Tweens::Scale(star->Node(), 1.0f, UNLOCKED_STATE_DURATION_FADE_IN)
                              ->SetEase(Engine::Ease::OutBack)
                              .shared_from_this());
        sequence_->Join(Engine::UiTweens::Fade(*star, 1, UNLOCKED_STATE_DURATION_FADE_IN)
                            ->SetEase(Engine::Ease::OutQuint)
                            .shared_from_this());
    }
    const Engine::Ref<LevelStarsView> self(this);
    // Queued outside the loop, so completion is also reported when no star was earned.
    sequence_->AppendCallback([self] {
        if (self) self->OnAnimationComplete.Invoke();
    });
    sequence_->LinkTo(Owner());
}

void LevelStarsView::InstantiateParticleEffect(Engine::Image& star) {
    if (!StarReachedParticleTemplate) return;
    Engine::SceneObject* effect =
        Engine::World::Current().System<Engine::ObjectPool>().Spawn(*StarReachedParticleTemplate.target, &star.Node());
    if (!effect) return;
    if (auto* particles = effect->GetComponent<Engine::ParticleSystem>()) particles->Play();
}

void LevelStarsView::Kill() {
    if (sequence_) sequence_->Kill();
    sequence_.reset();
}

void LevelStarsView::OnDestroy() {
    Kill();
    // Effects are spawned under the star nodes, so they are returned to the pool before those
    // nodes go.
    Engine::World::Current().System<Engine::ObjectPool>().DespawnAllBelow(Node());
}

}  // namespace KorVane::Gameplay
