/*
 * Animates the sun beam alongside the window animation of the base menu. Opening fades the beam
 * in, brings it from 1.8 down to normal size and starts an endless turn; closing fades it out and
 * shrinks it to 0.1. KillSunBeamTweens covers both the canvas group and its node, so an opening
 * starts with no tweens left on either. Without a beam only the base animation runs.
 */
#include "framework/Menus/LevelCompleteMenu.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace KorVane::Menus {

BRAKMOR_REFLECT(LevelCompleteMenu) { type.Field("SunBeamAnimation", &LevelCompleteMenu::SunBeamAnimation); }

void LevelCompleteMenu::KillSunBeamTweens() const {
    if (Engine::CanvasGroup* beam = SunBeamAnimation.Get()) {
        Engine::Tweens::Kill(beam);
        Engine::Tweens::Kill(&beam->Node());
    }
}

void LevelCompleteMenu::AnimateWindowOpening() {
    BasicMenuBase::AnimateWindowOpening();
    Engine::CanvasGroup* beam = SunBeamAnimation.Get();
    if (!beam) return;
    KillSunBeamTweens();
    // Read before it is zeroed, because this value is where the fade ends; in the other order the
    // beam would fade to 0.
    const float alpha = beam->Alpha;
    beam->Alpha = 0;
    Timed(Engine::UiTweens::Fade(*beam, alpha, BASIC_MENU_DURATION_FADE_IN)->SetEase(Engine::Ease::Linear));
    Engine::SceneNode& node = beam->Node();
    // Each one-second loop adds -10 degrees to the last: -30 after three seconds, a full turn in
    // 36. Linear easing keeps the speed even across loops.
    Timed(Engine::Tweens::RotateBy(node, {0, 0, SUN_BEAM_DEGREES_PER_SECOND}, 1.0f)
              ->SetEase(Engine::Ease::Linear)
              .SetLoops(Engine::Tween::Endless, Engine::LoopType::Incremental));
    node.SetLocalScale({SUN_BEAM_OPENING_SCALE, SUN_BEAM_OPENING_SCALE, SUN_BEAM_OPENING_SCALE});
    Timed(Engine::Tweens::Scale(node, 1.0f, BASIC_MENU_DURATION_FADE_IN)->SetEase(Engine::Ease::OutCirc));
}

void LevelCompleteMenu::AnimateWindowClosing() {
    BasicMenuBase::AnimateWindowClosing();
    Engine::CanvasGroup* beam = SunBeamAnimation.Get();
    if (!beam) return;
    // The opening fade and zoom stop; the turning goes on until the menu is gone.
    Engine::Tweens::Kill(beam);
    Timed(Engine::UiTweens::Fade(*beam, 0, BASIC_MENU_DURATION_FADE_OUT)->SetEase(Engine::Ease::Linear));
    Timed(Engine::Tweens::Scale(beam->Node(), SUN_BEAM_CLOSED_SCALE, BASIC_MENU_DURATION_FADE_OUT)
              ->SetEase(Engine::Ease::InCirc));
}

void LevelCompleteMenu::Hidden() {
    // The turn has no end of its own, so it is stopped before the base takes the menu down.
    if (Engine::CanvasGroup* beam = SunBeamAnimation.Get()) Engine::Tweens::Kill(&beam->Node());
    BasicMenuBase::Hidden();
}

}  // namespace KorVane::Menus
