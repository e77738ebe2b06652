/*
 * Scrolls a content rectangle within a view, comparing the two boxes in the view's local space. A
 * drag places the content relative to where both it and the pointer started, while OnAfterUpdate
 * measures the resulting speed and, once the drag ends, spends it on inertia or the elastic
 * return. CalculateOffset gives the correction back to the bounds that both paths use, and
 * MoveContent turns a view-space step into an anchored position. Changes are detected at the end
 * of OnAfterUpdate, so the position setters do not raise OnValueChanged themselves.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiSpace.h"

namespace Engine {

BRAKMOR_REFLECT(ScrollView) {
    type.Field("Content", &ScrollView::Content);
    type.Field("Viewport", &ScrollView::Viewport);
    type.Field("Horizontal", &ScrollView::Horizontal);
    type.Field("Vertical", &ScrollView::Vertical);
    type.Field("MovementType", &ScrollView::MovementType);
    type.Field("Elasticity", &ScrollView::Elasticity);
    type.Field("Inertia", &ScrollView::Inertia);
    type.Field("DecelerationRate", &ScrollView::DecelerationRate);
}

namespace {
// An overshoot shown shorter the further it goes, never more than the view's size.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    const float a = std::fabs(overStretch);
    // For a view of 100, an overshoot of 100 shows as 50 and one of 300 as 75, nearing 100 but not
    // reaching it.
    return (1 - 1 / (a / viewSize + 1)) * viewSize * Math::Sign(overStretch);
}
}  // namespace

// Drops positions remembered from before a disable, which would otherwise read as a sudden
// movement or a change.
void ScrollView::OnEnable() {
    velocity_ = {};
    dragging_ = false;
    previousValid_ = false;
    lastValid_ = false;
}

LayoutRect* ScrollView::ViewRect() const {
    if (LayoutRect* v = Viewport.Get()) return v;
    return Owner().GetComponent<LayoutRect>();
}

Rect ScrollView::ViewBounds() const {
    const LayoutRect* view = ViewRect();
    return view ? view->GetRect() : Rect();
}

// Goes through world space, so scale and rotation between content and view are accounted for;
// rotated content yields the box around its four corners.
Rect ScrollView::ContentBounds() const {
    const LayoutRect* content = Content.Get();
    const LayoutRect* view = ViewRect();
    if (!content || !view) return {};
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    const Matrix4x4 toView = view->Node().WorldToLocal();
    float x0 = Math::Infinity, y0 = Math::Infinity, x1 = -Math::Infinity, y1 = -Math::Infinity;
    for (const Vector3& c : corners) {
        const Vector3 p = toView.MultiplyPoint3x4(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// Zero on an axis means the content is within bounds there or the axis does not scroll.
Vector2 ScrollView::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (MovementType == ScrollMovement::Unrestricted || !Content) return offset;
    Rect c = ContentBounds();
    const Rect v = ViewBounds();
    const Vector2 pivot = Content->Pivot();
    Vector2 min = c.Min(), max = c.Max();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? Horizontal : Vertical)) continue;
        // Content smaller than the view is held as if it filled the view around its pivot.
        const float excess = v.Size()[axis] - c.Size()[axis];
        // With a view of 100, content of 40 and pivot 1, the minimum drops by 60 and the maximum
        // stays, which holds the content at the top or right.
        if (excess > 0) {
            min[axis] -= excess * pivot[axis];
            max[axis] += excess * (1 - pivot[axis]);
        }
        const float lo = min[axis] + delta[axis], hi = max[axis] + delta[axis];
        // The content is now at least as large as the view, so a gap can open at one end only. For
        // a view from 0 to 100, content starting at 20 gives an offset of -20.
        if (lo > v.Min()[axis])
            offset[axis] = v.Min()[axis] - lo;
        else if (hi < v.Max()[axis])
            offset[axis] = v.Max()[axis] - hi;
    }
    return offset;
}

void ScrollView::MoveContent(Vector2 delta) {
    LayoutRect* content = Content.Get();
    const LayoutRect* view = ViewRect();
    // Skipping a zero step matters because SetAnchoredPosition makes every rectangle's layout
    // stale.
    if (!content || !view || (delta.x == 0 && delta.y == 0)) return;
    // The anchored position is measured in the space of the content's parent, so the step goes
    // from view to world to parent, as a direction without translation.
    const Vector3 world = view->Node().TransformVector({delta.x, delta.y, 0});
    const SceneNode* parent = content->Node().Parent();
    const Vector3 local = parent ? parent->InverseTransformVector(world) : world;
    content->SetAnchoredPosition(content->AnchoredPosition() + Vector2(local.x, local.y));
}

Vector2 ScrollView::NormalizedPosition() const {
    const Rect c = ContentBounds();
    const Rect v = ViewBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        // With a view from 0 to 100 and content from -50 to 250, 200 is hidden and the position is
        // 50 / 200 = 0.25. When nothing is hidden the result is just 0 or 1, which avoids dividing
        // by almost zero.
        const float hidden = c.Size()[axis] - v.Size()[axis];
        if (hidden <= 0.001f)
            result[axis] = v.Min()[axis] > c.Min()[axis] + 0.001f ? 1.0f : 0.0f;
        else
            result[axis] = (v.Min()[axis] - c.Min()[axis]) / hidden;
    }
    return result;
}

void ScrollView::SetNormalizedAxis(int axis, float value) {
    const Rect c = ContentBounds();
    const Rect v = ViewBounds();
    const float hidden = c.Size()[axis] - v.Size()[axis];
    // Inverse of NormalizedPosition: 0.25 with 200 hidden puts the content's minimum 50 below the
    // view's. The value is not clamped, so one outside 0 to 1 goes past the ends.
    const float wantedMin = v.Min()[axis] - value * hidden;
    Vector2 delta;
    delta[axis] = wantedMin - c.Min()[axis];
    if (std::fabs(delta[axis]) > 0.001f) MoveContent(delta);
}

void ScrollView::SetNormalizedPosition(Vector2 p) {
    SetNormalizedAxis(0, p.x);
    SetNormalizedAxis(1, p.y);
}
void ScrollView::SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
void ScrollView::SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }

bool ScrollView::PointerLocal(Vector2 screen, Vector2& local) const {
    const LayoutRect* view = ViewRect();
    return view && UiSpace::ScreenToLocal(*view, screen, local);
}

void ScrollView::DragStarted(const PointerEvent& e) {
    if (!IsActiveAndEnabled() || !Content) return;
    // From the press, so the content stays under the finger across the drag threshold.
    if (!PointerLocal(e.pressPosition, dragStartPointer_)) return;
    // Set only once the pointer was resolved; after an early return above, Dragged ignores the
    // rest of the gesture.
    dragging_ = true;
    velocity_ = {};
    dragStartContent_ = ContentBounds().Min();
}

void ScrollView::Dragged(const PointerEvent& e) {
    if (!dragging_ || !IsActiveAndEnabled()) return;
    Vector2 pointer;
    if (!PointerLocal(e.position, pointer)) return;
    const Vector2 current = ContentBounds().Min();
    // Measured from the drag's start and not from the last event, so limits and rubber banding do
    // not build up an error and the content returns when the pointer does.
    Vector2 wanted = dragStartContent_ + (pointer - dragStartPointer_);
    if (!Horizontal) wanted.x = current.x;
    if (!Vertical) wanted.y = current.y;
    Vector2 delta = wanted - current;
    const Vector2 offset = CalculateOffset(delta);
    delta += offset;
    // The offset has brought the step back to the bound, and elastic mode returns part of it.
    // Pulled 100 too far in a view of 100, the offset is -100, the rubber delta -50, and the
    // content rests 50 past the edge.
    if (MovementType == ScrollMovement::Elastic) {
        const Vector2 view = ViewBounds().Size();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) delta[axis] -= RubberDelta(offset[axis], view[axis]);
    }
    MoveContent(delta);
}

void ScrollView::DragEnded(const PointerEvent&) { dragging_ = false; }

void ScrollView::OnAfterUpdate() {
    if (!Content) return;
    const float dt = Time::UnscaledDeltaTime();
    if (dt > 0 && !dragging_) {
        const Vector2 offset = CalculateOffset({});
        if (velocity_ != Vector2() || offset != Vector2()) {
            Vector2 delta;
            for (int axis = 0; axis < 2; ++axis) {
                if (MovementType == ScrollMovement::Elastic && offset[axis] != 0) {
                    float speed = velocity_[axis];
                    // Damps from 0 to the offset, since the result is a step and not a position.
                    // The speed is kept in velocity_ between frames, so a fling runs into the pull
                    // back smoothly.
                    delta[axis] = Math::SmoothDamp(0, offset[axis], speed, std::max(Elasticity, 0.0001f), dt);
                    if (std::fabs(speed) < 1) speed = 0;
                    velocity_[axis] = speed;
                } else if (Inertia) {
                    // Raising the rate to dt makes the decay independent of frame rate: at 0.135,
                    // a speed of 1000 falls to 135 after one second however it is divided.
                    velocity_[axis] *= std::pow(DecelerationRate, dt);
                    // Decay alone would not reach zero, so a speed below 1 unit per second ends
                    // the motion.
                    if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
                    delta[axis] = velocity_[axis] * dt;
                } else {
                    velocity_[axis] = 0;
                }
            }
            // Shortens the step to what is left: a step of 30 with 10 to go moves 10.
            if (MovementType == ScrollMovement::Clamped) delta += CalculateOffset(delta);
            MoveContent(delta);
        }
    }
    const Vector2 min = ContentBounds().Min();
    // Follows the content's real movement during a drag, giving release its speed. The blend
    // smooths uneven frames: a dt of 0.02 closes a fifth of the gap, 0.1 or more all of it.
    if (dragging_ && Inertia && dt > 0 && previousValid_) {
        const Vector2 measured = (min - previousMin_) / dt;
        velocity_ = velocity_ + (measured - velocity_) * Math::Clamp01(dt * 10);
    }
    previousMin_ = min;
    previousValid_ = true;

    const Rect content = ContentBounds();
    const Rect view = ViewBounds();
    // The first pass after enabling only records the bounds. The view is compared too, so resizing
    // it also raises the event.
    if (lastValid_ && (content != lastContent_ || view != lastView_)) OnValueChanged.Invoke(NormalizedPosition());
    lastContent_ = content;
    lastView_ = view;
    lastValid_ = true;
}

}  // namespace Engine
