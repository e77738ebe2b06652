#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "framework/Menus/Menu.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
}  // namespace Engine

namespace KorVane::Menus {

// The standard look of every screen: a window that fades and zooms in and out, a full-screen
// background that may close the menu when tapped, a vignette, a close button and an input
// blocker that catches touches while the window animates. BasicMenu<T> adds the typed opening.
class BasicMenuBase : public Menu {
    BRAKMOR_REFLECTED(BasicMenuBase, Menu)

public:
    static constexpr float BASIC_MENU_DURATION_FADE_IN = 0.5f;
    static constexpr float BASIC_MENU_DURATION_FADE_OUT = 0.5f;

    Engine::Ref<Engine::Image> FullScreenBackground;  // optional
    bool CloseOnBackgroundTapped = true;
    Engine::Ref<Engine::Image> Vignette;  // optional
    Engine::Ref<Engine::CanvasGroup> Window;
    Engine::Ref<Engine::Button> CloseButton;  // optional
    bool UseUnscaledTimeForAnimations = true;
    Engine::Ref<Engine::Image> InputBlocker;  // optional

    void AnimateWindowOpening() override;
    void Visible() override;
    void AnimateWindowClosing() override;

    // What the background and the close button call; the answer is dropped.
    void BackPressed();

    void OnCreate() override;
    void OnDestroy() override;

protected:
    // Tweens of the window: on unscaled time unless the template says otherwise.
    Engine::Tween& Timed(Engine::Tween& tween) const;
    // Stops the window's own tweens (an opening that is cut short never reports visible).
    void KillWindowTweens() const;
    // The full-screen background and the vignette, when present, fade in from alpha 0 to
    // their own alpha.
    void FadeInBackdrop(Engine::Ease ease) const;

    // Filled by screens with extra animations; killed at destruction.
    Engine::SequencePtr sequence_;

private:
    void SetBlockerActive(bool active) const;

    Engine::Subscription backgroundClick_;
    Engine::Subscription closeClick_;
};

}  // namespace KorVane::Menus
