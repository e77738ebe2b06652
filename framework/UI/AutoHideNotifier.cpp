/*
 * Counts how long a notice is fully visible and hides it when ScreenTime is reached. OnUpdate
 * advances the timer, and Hide() starts a fade whose completion deactivates the owner. Disabling
 * or destroying the component kills a running fade, and enabling it starts the cycle afresh.
 */
#include "framework/UI/AutoHideNotifier.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace KorVane::Helpers::UI {

BRAKMOR_REFLECT(AutoHideNotifier) { type.Field("ScreenTime", &AutoHideNotifier::ScreenTime); }

void AutoHideNotifier::OnCreate() { canvasGroup_ = Owner().GetComponent<Engine::CanvasGroup>(); }

void AutoHideNotifier::OnEnable() {
    OnScreenDetector::OnEnable();
    timer_ = 0;
    isHiding_ = false;
    // An earlier fade left the alpha at 0, so a reactivated notice would otherwise stay invisible.
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) group->Alpha = 1;
}

void AutoHideNotifier::OnUpdate() {
    if (isHiding_) return;
    OnScreenDetector::OnUpdate();
    if (isVisibleOnScreen_ != Visibility::fully) return;
    timer_ += Engine::Time::UnscaledDeltaTime();
    if (timer_ >= ScreenTime) {
        // Raised before Hide(), while the notice is still active and the fade has not begun.
        OnAutoHideEvent.Invoke();
        Hide();
    }
}

void AutoHideNotifier::OnScreenEnterFull() {
    OnScreenDetector::OnScreenEnterFull();
    timer_ = 0;
}

void AutoHideNotifier::Hide() {
    // Stops OnUpdate from counting on and raising the event again during the fade.
    isHiding_ = true;
    Engine::CanvasGroup* group = canvasGroup_.Get();
    if (!group) {
        Owner().SetActive(false);
        return;
    }
    KillFade();
    // The callback tests this reference instead of capturing a raw pointer, in case the component
    // is gone by then.
    const Engine::Ref<AutoHideNotifier> self(this);
    sequence_ = Engine::UiTweens::Fade(*group, 0, AUTO_HIDE_ANIMATION_DURATION);
    sequence_->SetEase(Engine::Ease::Linear).SetUnscaledTime().OnComplete([self] {
        if (self) self->Owner().SetActive(false);
    });
}

void AutoHideNotifier::KillFade() {
    if (sequence_) sequence_->Kill();
    sequence_.reset();
}

void AutoHideNotifier::OnDisable() { KillFade(); }

void AutoHideNotifier::OnDestroy() { KillFade(); }

}  // namespace KorVane::Helpers::UI
