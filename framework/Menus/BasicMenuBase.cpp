/*
 * Animates a menu's window in and out and tells the menu when each animation is over. Both
 * directions raise the input blocker, stop the tweens still running and start a fade and a scale
 * side by side; the scale's completion then calls Visible or Hidden. A menu without a window skips
 * the animation and reports at once. Background taps and the close button share one path,
 * BackPressed, which defers to the screen's virtual OnBackPressed.
 */
#include "framework/Menus/BasicMenuBase.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace KorVane::Menus {

BRAKMOR_REFLECT(BasicMenuBase) {
    type.Field("FullScreenBackground", &BasicMenuBase::FullScreenBackground)
        .Field("CloseOnBackgroundTapped", &BasicMenuBase::CloseOnBackgroundTapped)
        .Field("Vignette", &BasicMenuBase::Vignette)
        .Field("Window", &BasicMenuBase::Window)
        .Field("CloseButton", &BasicMenuBase::CloseButton)
        .Field("UseUnscaledTimeForAnimations", &BasicMenuBase::UseUnscaledTimeForAnimations)
        .Field("InputBlocker", &BasicMenuBase::InputBlocker);
}

namespace {
constexpr float OPENING_SCALE = 2.1f;
constexpr float CLOSED_SCALE = 0.001f;

// The image keeps its colour and fades in from alpha 0 to its own alpha.
Engine::TweenPtr FadeInFromZero(Engine::Image& image, float duration) {
    // The alpha is read before it is zeroed because it is the fade's target: a background at 0.84
    // drops to 0 and climbs back to 0.84.
    Engine::Color c = image.GetColor();
    const float alpha = c.a;
    c.a = 0;
    image.SetColor(c);
    return Engine::UiTweens::Fade(image, alpha, duration);
}
}  // namespace

void BasicMenuBase::OnCreate() {
    // The flag is read only here, so changing it after creation has no effect. The background also
    // needs a Button on its own object to react to taps.
    if (CloseOnBackgroundTapped && FullScreenBackground)
        if (auto* button = FullScreenBackground->Owner().GetComponent<Engine::Button>())
            backgroundClick_ = button->OnClick.SubscribeScoped([this] { BackPressed(); });
    if (CloseButton) closeClick_ = CloseButton->OnClick.SubscribeScoped([this] { BackPressed(); });
    // The blocker catches touches on its whole rectangle, transparent or not.
    if (InputBlocker) InputBlocker->AlphaHitTestMinimumThreshold = 0;
}

void BasicMenuBase::OnDestroy() {
    if (sequence_) sequence_->Kill();
    sequence_.reset();
    KillWindowTweens();
    backgroundClick_.Reset();
    closeClick_.Reset();
    Menu::OnDestroy();
}

// The virtual call lets a screen such as DialogueMenu decide what the close button and the
// background do.
void BasicMenuBase::BackPressed() { OnBackPressed(); }

Engine::Tween& BasicMenuBase::Timed(Engine::Tween& tween) const {
    return tween.SetUnscaledTime(UseUnscaledTimeForAnimations);
}

// The window's fade and scale run on different targets, the CanvasGroup and its node, so each is
// stopped separately.
void BasicMenuBase::KillWindowTweens() const {
    if (Engine::CanvasGroup* window = Window.Get()) {
        Engine::Tweens::Kill(window);
        Engine::Tweens::Kill(&window->Node());
    }
    if (Engine::Image* background = FullScreenBackground.Get())
        Engine::Tweens::Kill(static_cast<const Engine::Graphic*>(background));
    if (Engine::Image* vignette = Vignette.Get()) Engine::Tweens::Kill(static_cast<const Engine::Graphic*>(vignette));
}

void BasicMenuBase::SetBlockerActive(bool active) const {
    if (Engine::Image* blocker = InputBlocker.Get()) blocker->Owner().SetActive(active);
}

void BasicMenuBase::AnimateWindowOpening() {
    SetBlockerActive(true);
    Engine::CanvasGroup* window = Window.Get();
    if (!window) {
        Engine::Log::Error("menu '" + Owner().Name() + "' has no window to animate");
        Visible();
        return;
    }
    KillWindowTweens();
    // The completion callback holds a Ref instead of a bare this, and checks it, since the menu
    // may be gone when the tween ends.
    const Engine::Ref<BasicMenuBase> self(this);
    const float target = window->Alpha;
    window->Alpha = 0;
    Timed(Engine::UiTweens::Fade(*window, target, BASIC_MENU_DURATION_FADE_IN)->SetEase(Engine::Ease::OutCirc));
    Engine::SceneNode& node = window->Node();
    node.SetLocalScale({OPENING_SCALE, OPENING_SCALE, OPENING_SCALE});
    // Only the scale reports completion. It lasts as long as the fade, 0.5, so Visible runs once,
    // with both at their end.
    Timed(Engine::Tweens::Scale(node, 1.0f, BASIC_MENU_DURATION_FADE_IN)
              ->SetEase(Engine::Ease::OutCirc)
              .OnComplete([self] {
                  if (self) self->Visible();
              }));
    FadeInBackdrop(Engine::Ease::OutCirc);
}

void BasicMenuBase::FadeInBackdrop(Engine::Ease ease) const {
    for (Engine::Image* image : {FullScreenBackground.Get(), Vignette.Get()})
        if (image) Timed(FadeInFromZero(*image, BASIC_MENU_DURATION_FADE_IN)->SetEase(ease));
}

void BasicMenuBase::Visible() {
    // This is the only place that lowers the blocker, so it stays up through the whole closing
    // animation.
    SetBlockerActive(false);
    Menu::Visible();
}

void BasicMenuBase::AnimateWindowClosing() {
    SetBlockerActive(true);
    Engine::CanvasGroup* window = Window.Get();
    if (!window) {
        Hidden();
        return;
    }
    // Closing may cut an opening short. The new tweens are given only their targets, so they carry
    // on from the alpha and scale reached so far.
    KillWindowTweens();
    const Engine::Ref<BasicMenuBase> self(this);
    Timed(Engine::UiTweens::Fade(*window, 0, BASIC_MENU_DURATION_FADE_OUT)->SetEase(Engine::Ease::InCirc));
    Timed(Engine::Tweens::Scale(window->Node(), CLOSED_SCALE, BASIC_MENU_DURATION_FADE_OUT)
              ->SetEase(Engine::Ease::InCirc)
              .OnComplete([self] {
                  if (self) self->Hidden();
              }));
    for (Engine::Image* image : {FullScreenBackground.Get(), Vignette.Get()})
        if (image)
            Timed(Engine::UiTweens::Fade(*image, 0, BASIC_MENU_DURATION_FADE_OUT)->SetEase(Engine::Ease::InCirc));
}

}  // namespace KorVane::Menus
