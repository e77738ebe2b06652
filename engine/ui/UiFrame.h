#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/CanvasBatch.h"
#include "engine/ui/UiMesh.h"

namespace Engine {

class Canvas;
class Graphic;
class LayoutRect;
class SceneNode;

// One graphic as this frame draws it.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;  // the canvas it sorts with
    bool overlay = true;
    int sortingOrder = 0;
    float alpha = 1;  // canvas groups multiplied
    bool blocksTouches = true;
    bool clipped = false;
    Rect clip;  // window pixels
    CanvasStencil stencil = CanvasStencil::None;
    uint8_t stencilRef = 0;
    bool writeColor = true;
    int maskNode = -1;  // innermost rectangle clipping it, for hit tests
};

// The enabled canvases laid out and flattened into graphics in drawing order: world-space
// canvases, then screen overlays, each group by sorting order, then hierarchy order. The
// pointer hits and the draws come from the same list, so what is drawn on top is hit first.
class UiFrame {
public:
    // Lays out every enabled canvas and lists its graphics. Do not keep the items across frames.
    void Build();
    const std::vector<UiDrawItem>& Items() const { return items_; }

    // The top-most item with a raycast target under the screen point that blocks touches, or null.
    const UiDrawItem* Raycast(Vector2 screen) const;
    // Whether the screen point falls on the item (its rectangle, its masks and its own test).
    bool Hits(const UiDrawItem& item, Vector2 screen) const;

    // Appends the geometry of every visible item, in order.
    void Draw(CanvasBatch& batch);

private:
    struct State {
        const Canvas* canvas;
        bool overlay;
        int sortingOrder;
        float alpha;
        bool blocks;
        bool clipped;
        Rect clip;
        CanvasStencil stencil;
        uint8_t stencilRef;
        bool outsideClipped;  // the clip cut-outs use: the one outside the innermost stencil mask
        Rect outsideClip;
        int maskNode;
    };
    struct MaskNode {
        const LayoutRect* rect;
        int parent;
    };
    void Walk(SceneNode& node, const SceneNode& root, State state);
    Rect ScreenBounds(const LayoutRect& rect) const;

    std::vector<UiDrawItem> items_;
    std::vector<MaskNode> masks_;
    std::vector<Canvas*> canvases_;
    uint8_t nextStencil_ = 0;
    UiMesh scratch_;
    std::vector<CanvasVertex> transformed_;
};

}  // namespace Engine
