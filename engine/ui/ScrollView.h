#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Rect.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {

class LayoutRect;

enum class ScrollMovement : uint8_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

// Moves its Content inside the Viewport by dragging, with inertia after release and an
// elastic pull back inside the bounds. The normalised position is 0 at the left/bottom end of
// the content and 1 at the right/top end. Motion runs on unscaled time after the updates;
// OnValueChanged is raised then whenever the content moved.
class ScrollView : public Component, public IDragStartHandler, public IDragHandler, public IDragEndHandler {
    BRAKMOR_REFLECTED(ScrollView, Component)
public:
    void OnEnable() override;
    void OnAfterUpdate() override;

    Ref<LayoutRect> Content;
    // None: the scroll view's own rectangle.
    Ref<LayoutRect> Viewport;
    bool Horizontal = true;
    bool Vertical = true;
    ScrollMovement MovementType = ScrollMovement::Elastic;
    // Seconds the elastic pull back takes, roughly.
    float Elasticity = 0.1f;
    bool Inertia = true;
    // The fraction of velocity left after one second.
    float DecelerationRate = 0.135f;

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);

    Event<Vector2> OnValueChanged;

    void DragStarted(const PointerEvent& e) override;
    void Dragged(const PointerEvent& e) override;
    void DragEnded(const PointerEvent& e) override;
    bool IsDragging() const { return dragging_; }

    // Content and viewport bounds in the viewport's local space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;

private:
    LayoutRect* ViewRect() const;
    // How far the content must move (in viewport space) to sit inside the view after `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    // Moves the content by a viewport-space delta.
    void MoveContent(Vector2 delta);
    void SetNormalizedAxis(int axis, float value);
    bool PointerLocal(Vector2 screen, Vector2& local) const;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 dragStartPointer_;
    Vector2 dragStartContent_;  // content min in viewport space at the drag start
    Vector2 previousMin_;
    bool previousValid_ = false;
    Rect lastContent_;
    Rect lastView_;
    bool lastValid_ = false;
};

}  // namespace Engine
