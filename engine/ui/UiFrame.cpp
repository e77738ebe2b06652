/*
 * Flattens the canvases into a list of draw items in paint order. Build collects and sorts the
 * canvases, then Walk goes through each one depth first, laying out rectangles and handing alpha,
 * clip, stencil and mask state down to the children. Draw reads the list forwards, so later items
 * cover earlier ones, and Raycast reads it backwards to meet the top-most first. Items hold plain
 * pointers to graphics and canvases and indices into masks_, so they describe the scene only as it
 * was at the last Build.
 */
#include "engine/ui/UiFrame.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiLookup.h"
#include "engine/ui/UiSpace.h"

namespace Engine {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    // Rectangles that do not meet give an empty one, not a negative size: x ranges 0 to 10 and 20
    // to 30 give x0 = 20 and x1 = 10, which becomes 20 to 20.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

Color32 Multiply(Color32 c, Color tint, float alpha) {
    auto channel = [](uint8_t v, float f) {
        const float r = v * f;
        // Rounds to the nearest value: 255 * 0.5 = 127.5 gives 128. The limits are tested first,
        // so the cast stays within 0 to 255 even for tints above 1.
        return static_cast<uint8_t>(r >= 255 ? 255 : (r <= 0 ? 0 : r + 0.5f));
    };
    return {channel(c.r, tint.r), channel(c.g, tint.g), channel(c.b, tint.b), channel(c.a, tint.a * alpha)};
}

}  // namespace

// Takes the smallest upright box around the four corners, so a rotated rectangle gets a box larger
// than itself. Walk uses it for overlay canvases, where world coordinates serve as screen
// coordinates.
Rect UiFrame::ScreenBounds(const LayoutRect& rect) const {
    Vector3 c[4];
    rect.GetWorldCorners(c);
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

void UiFrame::Build() {
    items_.clear();
    masks_.clear();
    nextStencil_ = 0;

    canvases_.clear();
    for (Canvas* c : Canvas::EnabledCanvases())
        if (c->IsActiveAndEnabled() && c->DrawsSeparately()) canvases_.push_back(c);
    // Root canvases lay out for the screen before anything reads their rectangles.
    for (Canvas* c : canvases_) c->ApplyScreenLayout();
    // Stable, so canvases with equal mode and sorting order keep the order in which they were
    // collected, and overlapping ones do not swap places.
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        const bool ao = a->EffectiveRenderMode() == CanvasRenderMode::ScreenOverlay;
        const bool bo = b->EffectiveRenderMode() == CanvasRenderMode::ScreenOverlay;
        if (ao != bo) return bo;  // world space first, overlays on top
        return a->EffectiveSortingOrder() < b->EffectiveSortingOrder();
    });

    for (Canvas* c : canvases_) {
        State s{};
        s.canvas = c;
        s.overlay = c->EffectiveRenderMode() == CanvasRenderMode::ScreenOverlay;
        s.sortingOrder = c->EffectiveSortingOrder();
        s.alpha = 1;
        s.blocks = true;
        s.stencil = CanvasStencil::None;
        // Clip, stencil and mask state start empty for each canvas, so masks above a nested canvas
        // do not cut it.
        s.maskNode = -1;
        if (const SceneNode* parent = c->Node().Parent()) {
            // Groups above a nested canvas still apply to it.
            const CanvasGroup::Effect e = CanvasGroup::EffectOn(parent->Owner());
            s.alpha = e.alpha;
            s.blocks = e.blocksTouches;
            // This walk does not visit the objects above a nested canvas, so its layout is
            // refreshed here before its children are laid out.
            c->Layout().RefreshLayout();
        }
        Walk(c->Node(), c->Node(), s);
    }
}

// The state is passed by value, so what one child changes cannot reach its siblings. An inactive
// object ends the walk for everything below it.
void UiFrame::Walk(SceneNode& node, const SceneNode& root, State s) {
    SceneObject& object = node.Owner();
    if (!object.ActiveSelf()) return;
    if (&node != &root) {
        if (const Canvas* nested = FindComponent<Canvas>(object);
            nested && nested->Enabled() && nested->DrawsSeparately())
            return;  // drawn as a canvas of its own
    }
    LayoutRect* rect = FindComponent<LayoutRect>(object);
    if (rect) {
        rect->ApplyLayout();
        // Controllers may change what the rectangle was computed from, so the layout is applied
        // again after them. All this happens before the children are visited.
        if (rect->RebuildPending()) {
            rect->RunControllers();
            rect->ApplyLayout();
        }
    }

    if (const CanvasGroup* g = FindComponent<CanvasGroup>(object); g && g->Enabled()) {
        const float a = std::clamp(g->Alpha, 0.0f, 1.0f);
        // Ignoring the parents replaces what was inherited. Otherwise alphas multiply, 0.5 inside
        // 0.5 giving 0.25, and one group that does not block touches is enough to let them
        // through.
        if (g->IgnoreParentGroups) {
            s.alpha = a;
            s.blocks = g->BlocksTouches;
        } else {
            s.alpha *= a;
            s.blocks = s.blocks && g->BlocksTouches;
        }
    }

    Graphic* graphic = FindComponent<Graphic>(object);
    // Disabled components count as absent, but the children are still walked.
    if (graphic && !graphic->Enabled()) graphic = nullptr;
    const Mask* mask = FindComponent<Mask>(object);
    if (mask && !mask->Enabled()) mask = nullptr;
    const RectMask* rectMask = FindComponent<RectMask>(object);
    if (rectMask && !rectMask->Enabled()) rectMask = nullptr;

    // A mask limits what is below it, so only this copy is changed; the object's own item uses s.
    State children = s;
    // The stencil needs a graphic to give it a shape. A Mask without one still clips to its
    // rectangle below.
    const bool stencilMask = mask && graphic;
    if (graphic) {
        UiDrawItem item;
        item.graphic = graphic;
        item.canvas = s.canvas;
        item.overlay = s.overlay;
        item.sortingOrder = s.sortingOrder;
        item.alpha = s.alpha;
        item.blocksTouches = s.blocks;
        if (graphic->Maskable) {
            // An item drawn outside its mask uses the clip that held before that mask, as the
            // mask's own bounds would cut it away. It also drops the mask chain, so hits outside
            // the mask count.
            const bool outside = graphic->DrawsOutsideMask() && s.stencil != CanvasStencil::None;
            item.clipped = outside ? s.outsideClipped : s.clipped;
            item.clip = outside ? s.outsideClip : s.clip;
            item.stencil = outside ? CanvasStencil::OutsideMask : s.stencil;
            item.stencilRef = s.stencilRef;
            item.maskNode = outside ? -1 : s.maskNode;
        }
        // After 255 the numbering goes back to 1, so 0 is never a mask's value.
        if (stencilMask) {
            // Each mask writes its own value, so what earlier masks left in the stencil
            // cannot let this mask's children through.
            nextStencil_ = static_cast<uint8_t>(nextStencil_ == 255 ? 1 : nextStencil_ + 1);
            item.stencil = CanvasStencil::WriteMask;
            item.stencilRef = nextStencil_;
            item.writeColor = mask->ShowMaskGraphic;
        }
        items_.push_back(item);
    }
    if ((mask || rectMask) && rect) {
        // Each entry names the mask around it, so Hits can climb outwards: an outer mask is entry
        // 0 with parent -1, and one inside it is entry 1 with parent 0.
        masks_.push_back({rect, s.maskNode});
        children.maskNode = static_cast<int>(masks_.size() - 1);
        // In world space the corners are not screen positions, so no clip rectangle is set there.
        if (s.overlay) {
            const Rect bounds = ScreenBounds(*rect);
            children.clip = s.clipped ? Intersect(s.clip, bounds) : bounds;
            children.clipped = true;
        }
        if (stencilMask) {
            children.outsideClipped = s.clipped;
            children.outsideClip = s.clip;
            children.stencil = CanvasStencil::InsideMask;
            children.stencilRef = nextStencil_;
        }
    }
    // Children are listed after their parent, and later siblings after earlier ones, which puts
    // them on top.
    for (SceneNode* child : node.Children()) Walk(*child, root, children);
}

bool UiFrame::Hits(const UiDrawItem& item, Vector2 screen) const {
    const Graphic& g = *item.graphic;
    Vector2 local;
    if (!UiSpace::ScreenToLocal(g.Node(), item.canvas, screen, local)) return false;
    if (!g.DrawRect().Contains(local)) return false;
    // Masks are tested by rectangle, not by stencil shape, and the point must lie inside each one
    // up the chain. Every rectangle has its own local space, so the point is converted anew each
    // time.
    for (int m = item.maskNode; m >= 0; m = masks_[static_cast<size_t>(m)].parent) {
        const LayoutRect& r = *masks_[static_cast<size_t>(m)].rect;
        Vector2 p;
        if (!UiSpace::ScreenToLocal(r.Node(), item.canvas, screen, p) || !r.GetRect().Contains(p)) return false;
    }
    return g.IsHitAt(local);
}

const UiDrawItem* UiFrame::Raycast(Vector2 screen) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->graphic->RaycastTarget || !it->blocksTouches) continue;
        if (Hits(*it, screen)) return &*it;
    }
    return nullptr;
}

void UiFrame::Draw(CanvasBatch& batch) {
    for (const UiDrawItem& item : items_) {
        const Graphic& g = *item.graphic;
        const Color tint = g.Tint();
        const bool writesMask = item.stencil == CanvasStencil::WriteMask;
        // Invisible items are skipped, except masks: their children are tested against the stencil
        // value they write.
        if (!writesMask && (item.alpha * tint.a <= 0 || g.GetColor().a <= 0)) continue;
        scratch_.Clear();
        g.FillMesh(scratch_);
        if (scratch_.Empty()) continue;

        // Local z is 0 for UI meshes, so the affine transform needs two columns and the offset.
        const Matrix4x4& m = g.Node().LocalToWorld();
        const float m00 = m(0, 0), m01 = m(0, 1), m03 = m(0, 3);
        const float m10 = m(1, 0), m11 = m(1, 1), m13 = m(1, 3);
        const float m20 = m(2, 0), m21 = m(2, 1), m23 = m(2, 3);
        transformed_.resize(scratch_.vertices.size());
        // With a white tint and full alpha, multiplying would give the same colours back, so they
        // are copied.
        const bool plain = tint == Color::White() && item.alpha >= 1;
        for (size_t i = 0; i < scratch_.vertices.size(); ++i) {
            const CanvasVertex& v = scratch_.vertices[i];
            const float x = v.position.x, y = v.position.y;
            // Vertices are handed over already in world space, since the draw state carries no
            // matrix.
            transformed_[i].position = {m00 * x + m01 * y + m03, m10 * x + m11 * y + m13, m20 * x + m21 * y + m23};
            transformed_[i].color = plain ? v.color : Multiply(v.color, tint, item.alpha);
            transformed_[i].uv = v.uv;
        }
        CanvasDrawState state;
        state.texture = g.MainTexture();
        state.sortingOrder = item.sortingOrder;
        state.clipped = item.clipped;
        state.clip = item.clip;
        state.stencil = item.stencil;
        state.stencilRef = item.stencilRef;
        state.writeColor = item.writeColor;
        state.space = item.overlay ? CanvasSpace::ScreenOverlay : CanvasSpace::World;
        // The camera is read from the root canvas, so a nested world-space canvas uses the same
        // one as its root; overlays have none.
        state.camera = item.overlay ? nullptr : const_cast<Canvas*>(item.canvas)->RootCanvas()->WorldCamera.Get();
        batch.Add(transformed_, scratch_.indices, state);
    }
}

}  // namespace Engine
