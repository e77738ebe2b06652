/*
 * Works out a control's state from its interactable flag, the pointer and the selection, and tints
 * the target graphic to match. The pointer handlers and SetInteractable change a flag and call
 * RefreshVisual, which sets the tint at once or records a fade. OnUpdate checks the state again
 * and moves the fade on, which also catches changes made without a call, such as an edited colour
 * or a canvas group.
 */
#include "engine/ui/UiControl.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEventSystem.h"

namespace Engine {

BRAKMOR_REFLECT(UiControl) { UiControl::DeclareFields(type); }

void UiControl::DeclareFields(TypeBuilder<UiControl>& type) {
    type.Field("Interactable", &UiControl::interactable_);
    type.Field("Colors", &UiControl::Colors);
    type.Field("TargetGraphic", &UiControl::TargetGraphic);
}

void UiControl::OnCreate() {
    if (!TargetGraphic) TargetGraphic = Owner().GetComponent<Graphic>();
}

void UiControl::OnEnable() {
    // Forces the refresh through even when state and colour equal those last shown.
    shownValid_ = false;
    RefreshVisual(true);
}

void UiControl::OnDisable() {
    // Pointer events go only to enabled handlers, so a disabled control would miss its exit and
    // release and come back still hovered or pressed.
    hovered_ = false;
    pressed_ = false;
}

void UiControl::OnUpdate() {
    RefreshVisual(false);
    if (fadeLength_ > 0) {
        fadeElapsed_ += Time::UnscaledDeltaTime();
        const float t = Math::Clamp01(fadeElapsed_ / fadeLength_);
        if (Graphic* g = TargetGraphic.Get()) g->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
        // A length of 0 marks that no fade is running, and the tint is then left alone.
        if (t >= 1) fadeLength_ = 0;
    }
}

void UiControl::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    if (!value) pressed_ = false;
    RefreshVisual(false);
}

bool UiControl::IsInteractable() const { return interactable_ && CanvasGroup::EffectOn(Owner()).interactable; }

// The order of the tests is the priority. A held control shows Pressed only while the pointer is
// over it; sliding off falls back to Selected or Normal, and sliding back shows Pressed again.
ControlState UiControl::CurrentState() const {
    if (!IsInteractable()) return ControlState::Disabled;
    if (pressed_ && hovered_) return ControlState::Pressed;
    if (const auto* events = World::Current().FindSystem<UiEventSystem>(); events && events->Selected() == &Owner())
        return ControlState::Selected;
    if (hovered_) return ControlState::Highlighted;
    return ControlState::Normal;
}

Color UiControl::StateColor(ControlState state) const {
    Color c;
    switch (state) {
        case ControlState::Normal: c = Colors.normal; break;
        case ControlState::Highlighted: c = Colors.highlighted; break;
        case ControlState::Pressed: c = Colors.pressed; break;
        case ControlState::Selected: c = Colors.selected; break;
        case ControlState::Disabled: c = Colors.disabled; break;
    }
    // Clamped after the multiplier: a channel of 0.8 with multiplier 2 gives 1.6 and ends at 1.
    c = c * Colors.colorMultiplier;
    return {Math::Clamp01(c.r), Math::Clamp01(c.g), Math::Clamp01(c.b), Math::Clamp01(c.a)};
}

void UiControl::RefreshVisual(bool instant) {
    const ControlState state = CurrentState();
    // A state colour changed in place (a selected weapon button's normal colour) must show too.
    const Color target = StateColor(state);
    if (shownValid_ && state == shown_ && target == shownColor_) return;
    shown_ = state;
    shownColor_ = target;
    shownValid_ = true;
    Graphic* g = TargetGraphic.Get();
    if (!g) return;
    if (instant || Colors.fadeDuration <= 0) {
        g->SetTint(target);
        fadeLength_ = 0;
        return;
    }
    // Starts from the tint on screen, not from the last target, so a state change halfway through
    // a fade causes no jump.
    fadeFrom_ = g->Tint();
    fadeTo_ = target;
    fadeElapsed_ = 0;
    fadeLength_ = Colors.fadeDuration;
}

void UiControl::PointerEntered(const PointerEvent&) {
    hovered_ = true;
    RefreshVisual(false);
}

void UiControl::PointerExited(const PointerEvent&) {
    hovered_ = false;
    RefreshVisual(false);
}

void UiControl::PointerPressed(const PointerEvent&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    RefreshVisual(false);
}

void UiControl::PointerReleased(const PointerEvent&) {
    // Has no interactable test, unlike the press: a canvas group may have turned the control off
    // meanwhile, and the flag must still be cleared.
    pressed_ = false;
    RefreshVisual(false);
}

}  // namespace Engine
