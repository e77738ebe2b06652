/*
 * Holds a value within a range and shows it through the anchors of a fill and a handle rectangle.
 * Pointer positions become a fraction of the track, then a value, and end in Set, as do SetValue
 * and changes of the range. UpdateVisuals goes the other way, from value to anchors, and also runs
 * on every update, so a change to the public fields shows without a setter call.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiSpace.h"

namespace Engine {

BRAKMOR_REFLECT(Slider) { Slider::DeclareFields(type); }

void Slider::DeclareFields(TypeBuilder<Slider>& type) {
    type.Field("FillRect", &Slider::FillRect);
    type.Field("HandleRect", &Slider::HandleRect);
    type.Field("Direction", &Slider::Direction);
    type.Field("MinValue", &Slider::min_);
    type.Field("MaxValue", &Slider::max_);
    type.Field("WholeNumbers", &Slider::wholeNumbers_);
    type.Field("Value", &Slider::value_);
}

void Slider::OnEnable() {
    UiControl::OnEnable();
    // Assigned directly, so bringing a stored value into range raises no OnValueChanged.
    value_ = Clamped(value_);
    UpdateVisuals();
}

void Slider::OnUpdate() {
    UiControl::OnUpdate();
    UpdateVisuals();
}

float Slider::Clamped(float v) const {
    // Ordering the bounds lets MinValue be above MaxValue, for a slider that counts down.
    const float lo = std::fmin(min_, max_), hi = std::fmax(min_, max_);
    v = Math::Clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

float Slider::Value() const { return Clamped(value_); }

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
    // Needed even if the value stayed, because its fraction moves: 5 sits at 0.5 in 0 to 10 but at
    // 0.25 in 0 to 20.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    const float next = Clamped(v);
    const bool changed = next != value_;
    value_ = next;
    // Stops here for an equal value, so a handler that sets the same value again does not recurse.
    if (!changed) return;
    UpdateVisuals();
    if (notify) OnValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    // An empty range has no fraction to compute, so it counts as the start.
    if (min_ == max_) return 0;
    return Math::InverseLerp(min_, max_, Value());
}

void Slider::SetNormalizedValue(float t) { SetValue(Math::LerpUnclamped(min_, max_, Math::Clamp01(t))); }

// At a fraction of 0.25 the fill spans anchors 0 to 0.25 with the handle at 0.25; reversed, the
// fill spans 0.75 to 1 with the handle at 0.75.
void Slider::UpdateVisuals() {
    const int axis = Direction == SliderDirection::LeftToRight || Direction == SliderDirection::RightToLeft ? 0 : 1;
    const bool reversed = Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom;
    const float t = NormalizedValue();
    if (LayoutRect* fill = FillRect.Get()) {
        Vector2 lo(0, 0), hi(1, 1);
        if (reversed)
            lo[axis] = 1 - t;
        else
            hi[axis] = t;
        // SetAnchors makes every rectangle's layout stale, so it is called only when the anchors
        // differ.
        if (fill->AnchorMin() != lo || fill->AnchorMax() != hi) fill->SetAnchors(lo, hi);
    }
    if (LayoutRect* handle = HandleRect.Get()) {
        Vector2 lo(0, 0), hi(1, 1);
        lo[axis] = hi[axis] = reversed ? 1 - t : t;
        if (handle->AnchorMin() != lo || handle->AnchorMax() != hi) handle->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    // The value follows the pointer across the area the handle (else the fill) moves in.
    const LayoutRect* area = nullptr;
    if (const LayoutRect* h = HandleRect.Get()) area = h->ParentRect();
    if (!area)
        if (const LayoutRect* f = FillRect.Get()) area = f->ParentRect();
    if (!area) area = Owner().GetComponent<LayoutRect>();
    if (!area) return;
    Vector2 local;
    if (!UiSpace::ScreenToLocal(*area, screen, local)) return;
    const int axis = Direction == SliderDirection::LeftToRight || Direction == SliderDirection::RightToLeft ? 0 : 1;
    const bool reversed = Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom;
    const Rect r = area->GetRect();
    const float length = r.Size()[axis];
    // A track without length would divide by zero below, so the value is left alone.
    if (length <= 0) return;
    // On a track from -100 to 100, a pointer at -50 gives 50 / 200 = 0.25, or 0.75 when reversed;
    // beyond the ends it stays at 0 or 1.
    float t = Math::Clamp01((local[axis] - r.Min()[axis]) / length);
    if (reversed) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::PointerPressed(const PointerEvent& e) {
    UiControl::PointerPressed(e);
    // The value jumps to the pressed point at once, without waiting for a drag.
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::Dragged(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace Engine
