#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// A UI rectangle placed inside its parent's rectangle. Anchors are fractions of the parent
// rectangle; the rectangle spans the anchor box grown by SizeDelta, and its pivot sits at
// AnchoredPosition from the pivot-weighted anchor point. The layout owns the x and y of the
// node's local position; moving the node directly is kept as a new anchored position.
// Without a parent LayoutRect the parent rectangle is an empty one at the origin.
class LayoutRect : public Component {
    BRAKMOR_REFLECTED(LayoutRect, Component)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    bool AllowsMultiple() const override { return false; }

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 AnchoredPosition() const;
    Vector2 SizeDelta() const { return sizeDelta_; }
    // Bottom-left and top-right corners relative to the anchor box's corners.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    // The rectangle moves around its anchored position.
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Every value at once, without laying out (for owners that drive the rectangle).
    void SetAll(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);
    // Size along one axis, keeping the anchors (the size grows around the pivot).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // In the node's local space: (-pivot * size, size).
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // Bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 (&corners)[4]) const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    LayoutRect* ParentRect() const;

    // Raised by the layout when the rectangle's size changes (not for the first layout).
    mutable Event<LayoutRect&> SizeChanged;
    // Raised by the layout when the node was moved under another parent.
    mutable Event<LayoutRect&> ParentChanged;

    // Asks the layout controllers on this object to run in the next layout pass.
    void MarkForRebuild() { rebuild_ = true; }
    bool RebuildPending() const { return rebuild_; }
    // Runs the controllers now when a rebuild is pending.
    void RunControllers();

    // Recomputes this rectangle and its ancestors from their parents and writes the node's
    // local position. Geometry getters call it; the UI system runs it for whole trees.
    void RefreshLayout() const;
    // Applies this rectangle only, assuming its parent is up to date.
    void ApplyLayout() const;

    static void DeclareFields(TypeBuilder<LayoutRect>& type);

private:
    struct Geometry {
        Vector2 reference;  // parent-local point the anchored position is measured from
        Vector2 size;
    };
    Geometry Compute() const;
    // Takes a direct move of the node as a new anchored position.
    void SyncFromNode() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};

    // Whether the last layout still holds: nothing that sizes rectangles changed since.
    bool Fresh() const;
    static void Invalidate() { ++generation_; }
    static inline unsigned long generation_ = 1;
    mutable unsigned long appliedGeneration_ = 0;

    bool rebuild_ = false;
    mutable bool applied_ = false;
    mutable Vector2 appliedLocal_;
    mutable Vector2 appliedSize_;
    mutable const LayoutRect* appliedParent_ = nullptr;
};

}  // namespace Engine
