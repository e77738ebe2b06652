/*
 * Turns a rectangle's visibility into enter and exit events. OnEnable records the starting state
 * and announces it; OnUpdate then compares each new state with the stored one and raises events
 * only on a change.
 */
#include "framework/UI/OnScreenDetector.h"

#include "engine/ui/LayoutRect.h"

namespace KorVane::Helpers::UI {

BRAKMOR_REFLECT(OnScreenDetector) { type.Field("LayoutRect", &OnScreenDetector::LayoutRect); }

OnScreenDetector::Visibility OnScreenDetector::CurrentVisibility() const {
    const Engine::LayoutRect* rect = LayoutRect.Get();
    // A missing rectangle counts as not visible, so losing it while on screen raises the exit
    // events.
    return rect ? LayoutRectExtensions::GetVisibleOnScreen(*rect) : Visibility::no;
}

void OnScreenDetector::OnEnable() {
    isVisibleOnScreen_ = CurrentVisibility();
    if (isVisibleOnScreen_ != Visibility::no) OnScreenEnter();
    if (isVisibleOnScreen_ == Visibility::fully) OnScreenEnterFull();
}

void OnScreenDetector::OnUpdate() {
    const Visibility now = CurrentVisibility();
    const Visibility old = isVisibleOnScreen_;
    if (now == old) return;
    switch (now) {
        case Visibility::no:
            // Events keep their nesting even when a frame skips the partial state: fully to no
            // raises ExitFull then Exit, and no to fully raises Enter then EnterFull.
            if (old == Visibility::fully) OnScreenExitFull();
            OnScreenExit();
            break;
        case Visibility::partially:
            // Partial visibility is reached from both sides: from fully it ends full visibility,
            // from no it is an entry.
            if (old == Visibility::fully)
                OnScreenExitFull();
            else
                OnScreenEnter();
            break;
        case Visibility::fully:
            if (old == Visibility::no) OnScreenEnter();
            OnScreenEnterFull();
            break;
    }
    isVisibleOnScreen_ = now;
}

void OnScreenDetector::OnScreenEnter() { OnScreenEnterEvent.Invoke(); }
void OnScreenDetector::OnScreenEnterFull() { OnScreenEnterFullEvent.Invoke(); }
void OnScreenDetector::OnScreenExitFull() { OnScreenExitFullEvent.Invoke(); }
void OnScreenDetector::OnScreenExit() { OnScreenExitEvent.Invoke(); }

}  // namespace KorVane::Helpers::UI
