/*
 * Resolves anchors, pivot, anchored position and size delta into a size and a node position, on
 * demand. Setters bump a generation counter shared by all rectangles, and RefreshLayout reapplies
 * the chain from the outermost rectangle down when the counter or the parent differs from the last
 * layout. The applied fields record what that layout wrote, which is how a direct move of the node
 * is noticed and folded back into the anchored position. They are mutable because const getters
 * can trigger a layout.
 */
#include "engine/ui/LayoutRect.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/UiLookup.h"

namespace Engine {

BRAKMOR_REFLECT(LayoutRect) { LayoutRect::DeclareFields(type); }

void LayoutRect::DeclareFields(TypeBuilder<LayoutRect>& type) {
    type.Field("AnchorMin", &LayoutRect::anchorMin_);
    type.Field("AnchorMax", &LayoutRect::anchorMax_);
    type.Field("Pivot", &LayoutRect::pivot_);
    type.Field("AnchoredPosition", &LayoutRect::anchoredPosition_);
    type.Field("SizeDelta", &LayoutRect::sizeDelta_);
}

LayoutRect* LayoutRect::ParentRect() const {
    const SceneNode* parent = Node().Parent();
    return parent ? FindComponent<LayoutRect>(parent->Owner()) : nullptr;
}

void LayoutRect::SyncFromNode() const {
    // Before the first layout there is no written position to compare with, so the stored anchored
    // position wins over the node's.
    if (!applied_) return;
    const Vector3 local = Node().LocalPosition();
    if (local.x != appliedLocal_.x || local.y != appliedLocal_.y) {
        // The move is in the current parent's space (it may be a new parent).
        anchoredPosition_ = Vector2(local.x, local.y) - Compute().reference;
        // Recording the move keeps the next call from taking it in again.
        appliedLocal_ = {local.x, local.y};
    }
}

// Works along each axis alone. With a parent 200 wide and pivot 0.5, its rectangle starts at -100;
// anchors 0 to 1, a size delta of -20 and pivot 0.25 give a width of 180 and a reference of -100 +
// 200 * 0.25 = -50.
LayoutRect::Geometry LayoutRect::Compute() const {
    Rect parentRect;
    if (const LayoutRect* parent = ParentRect()) {
        // The parent is laid out already; its last applied size is current.
        const Vector2 ps = parent->applied_ ? parent->appliedSize_ : parent->sizeDelta_;
        parentRect = Rect(-parent->pivot_.x * ps.x, -parent->pivot_.y * ps.y, ps.x, ps.y);
    }
    const Vector2 span = anchorMax_ - anchorMin_;
    Geometry g;
    g.size = Vector2::Scale(parentRect.Size(), span) + sizeDelta_;
    const Vector2 anchorPoint = anchorMin_ + Vector2::Scale(span, pivot_);
    g.reference = parentRect.Min() + Vector2::Scale(parentRect.Size(), anchorPoint);
    return g;
}

void LayoutRect::ApplyLayout() const {
    // Must come before the position is written below, or a direct move of the node would be
    // overwritten and lost.
    SyncFromNode();
    const Geometry g = Compute();
    const Vector2 local = g.reference + anchoredPosition_;
    const Vector3 current = Node().LocalPosition();
    if (current.x != local.x || current.y != local.y) Node().SetLocalPosition({local.x, local.y, current.z});

    const LayoutRect* parent = ParentRect();
    // The comparisons need the previous applied values, so they are made before those fields are
    // overwritten.
    const bool first = !applied_;
    const bool sizeChanged = !first && g.size != appliedSize_;
    const bool parentChanged = !first && parent != appliedParent_;
    applied_ = true;
    appliedGeneration_ = generation_;
    appliedLocal_ = local;
    appliedSize_ = g.size;
    appliedParent_ = parent;
    auto& self = const_cast<LayoutRect&>(*this);
    // Raised once the applied fields are stored, so a handler that reads this rectangle gets the
    // new layout.
    if (parentChanged) ParentChanged.Invoke(self);
    if (sizeChanged) SizeChanged.Invoke(self);
}

// Moving the node under another parent does not bump the generation, so the parent is compared
// too.
bool LayoutRect::Fresh() const {
    return applied_ && appliedGeneration_ == generation_ && appliedParent_ == ParentRect();
}

void LayoutRect::RefreshLayout() const {
    if (Fresh()) {
        // The size still holds, but the node may have been moved since, which changes only the
        // anchored position.
        SyncFromNode();
        return;
    }
    // Ancestors first, from the outermost rectangle down.
    const LayoutRect* chain[64];
    // The walk starts at this rectangle, so n ends at 1 or more and chain[n - 1] is the outermost
    // one collected.
    int n = 0;
    for (const LayoutRect* r = this; r && n < 64; r = r->ParentRect()) chain[n++] = r;
    // A root canvas sizes itself for the screen first.
    if (Canvas* canvas = FindComponent<Canvas>(chain[n - 1]->Owner())) canvas->ApplyScreenLayout();
    while (n > 0) chain[--n]->ApplyLayout();
}

void LayoutRect::SetAll(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                        Vector2 sizeDelta) {
    // Syncing first makes a moved node show up as a difference below, so the given position
    // replaces the move.
    SyncFromNode();
    if (anchorMin == anchorMin_ && anchorMax == anchorMax_ && pivot == pivot_ &&
        anchoredPosition == anchoredPosition_ && sizeDelta == sizeDelta_)
        return;
    // Reached only on a real change, so passing the same values repeatedly does not make every
    // rectangle stale.
    Invalidate();
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
}

void LayoutRect::RunControllers() {
    if (!rebuild_) return;
    // Cleared before the controllers run, so a rebuild they ask for meanwhile stays pending.
    rebuild_ = false;
    // Collected first, so controllers that change the component list do not disturb the loop over
    // it.
    std::vector<Ref<Component>> controllers;
    for (const auto& c : Owner().Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<ILayoutController*>(c.get())) controllers.emplace_back(c.get());
    // Every horizontal pass runs before the first vertical one, so heights can depend on finished
    // widths.
    for (const Ref<Component>& c : controllers)
        if (auto* l = dynamic_cast<ILayoutController*>(c.Get())) l->SetLayoutHorizontal();
    for (const Ref<Component>& c : controllers)
        if (auto* l = dynamic_cast<ILayoutController*>(c.Get())) l->SetLayoutVertical();
}

Vector2 LayoutRect::AnchoredPosition() const {
    SyncFromNode();
    return anchoredPosition_;
}

// The parent's size cancels out here: size delta 100, pivot 0.5 and position 10 give -40, and
// OffsetMax gives 60.
Vector2 LayoutRect::OffsetMin() const { return AnchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 LayoutRect::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
}

void LayoutRect::SetAnchorMin(Vector2 v) {
    Invalidate();
    // A pending node move has to be converted with the old anchors, so the sync precedes the
    // assignment; the other setters keep the same order.
    SyncFromNode();
    anchorMin_ = v;
    RefreshLayout();
}

void LayoutRect::SetAnchorMax(Vector2 v) {
    Invalidate();
    SyncFromNode();
    anchorMax_ = v;
    RefreshLayout();
}

// Setting both at once costs one layout and raises no SizeChanged for a size in between.
void LayoutRect::SetAnchors(Vector2 min, Vector2 max) {
    Invalidate();
    SyncFromNode();
    anchorMin_ = min;
    anchorMax_ = max;
    RefreshLayout();
}

void LayoutRect::SetPivot(Vector2 v) {
    Invalidate();
    SyncFromNode();
    pivot_ = v;
    RefreshLayout();
}

void LayoutRect::SetAnchoredPosition(Vector2 v) {
    Invalidate();
    SyncFromNode();
    anchoredPosition_ = v;
    RefreshLayout();
}

void LayoutRect::SetSizeDelta(Vector2 v) {
    Invalidate();
    SyncFromNode();
    sizeDelta_ = v;
    RefreshLayout();
}

// Keeps the top-right corner still. With size delta 100, pivot 0.5 and position 0, moving the
// offset from -50 to -30 gives size delta 80 and position 10, so OffsetMax stays 50.
void LayoutRect::SetOffsetMin(Vector2 v) {
    Invalidate();
    const Vector2 delta = v - OffsetMin();
    sizeDelta_ -= delta;
    anchoredPosition_ += Vector2::Scale(delta, Vector2::One() - pivot_);
    RefreshLayout();
}

void LayoutRect::SetOffsetMax(Vector2 v) {
    Invalidate();
    const Vector2 delta = v - OffsetMax();
    sizeDelta_ += delta;
    anchoredPosition_ += Vector2::Scale(delta, pivot_);
    RefreshLayout();
}

void LayoutRect::SetSizeWithCurrentAnchors(Axis axis, float size) {
    RefreshLayout();
    const int i = static_cast<int>(axis);
    Vector2 delta = sizeDelta_;
    // Applied size less size delta is the part the anchors contribute. Stretched over a 200 wide
    // parent with delta -20, that is 180 + 20 = 200, so a size of 150 needs delta -50.
    delta[i] = size - (appliedSize_[i] - sizeDelta_[i]);
    SetSizeDelta(delta);
}

Rect LayoutRect::GetRect() const {
    RefreshLayout();
    return Rect(-pivot_.x * appliedSize_.x, -pivot_.y * appliedSize_.y, appliedSize_.x, appliedSize_.y);
}

void LayoutRect::GetLocalCorners(Vector3 (&corners)[4]) const {
    const Rect r = GetRect();
    corners[0] = {r.XMin(), r.YMin(), 0};
    corners[1] = {r.XMin(), r.YMax(), 0};
    corners[2] = {r.XMax(), r.YMax(), 0};
    corners[3] = {r.XMax(), r.YMin(), 0};
}

void LayoutRect::GetWorldCorners(Vector3 (&corners)[4]) const {
    GetLocalCorners(corners);
    // Read after GetLocalCorners, whose layout may have just moved the node.
    const Matrix4x4& m = Node().LocalToWorld();
    for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
}

}  // namespace Engine
