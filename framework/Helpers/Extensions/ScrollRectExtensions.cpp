/*
 * Converts a point in the content's coordinates into the scroll view's normalized position, axis
 * by axis, so that the point lands in the middle of the viewport or as near as the scroll range
 * allows.
 */
#include "framework/Helpers/Extensions/ScrollRectExtensions.h"

#include "engine/math/Math.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/ScrollView.h"

void ScrollRectExtensions::CenterLocalPositionInView(Engine::ScrollView& scroll, Engine::Vector2 p,
                                                     bool centerHorizontal, bool centerVertical) {
    const Engine::LayoutRect* content = scroll.Content.Get();
    const Engine::LayoutRect* viewport = scroll.Viewport.Get();
    if (!content || !viewport) return;
    const Engine::Vector2 c = content->Size();
    const Engine::Vector2 v = viewport->Size();
    Engine::Vector2 normalized = scroll.NormalizedPosition();
    // Content no larger than the viewport has nothing to scroll (and would divide by zero).
    if (centerHorizontal && c.x - v.x > 0) normalized.x = Engine::Math::Clamp01((p.x - v.x / 2) / (c.x - v.x));
    // With content 1000 high and a viewport of 200, p.y = 500 gives (500 - 100) / 800 = 0.5, while
    // p.y = 50 gives -0.0625 and is clamped to 0.
    if (centerVertical && c.y - v.y > 0) normalized.y = Engine::Math::Clamp01((p.y - v.y / 2) / (c.y - v.y));
    scroll.SetNormalizedPosition(normalized);
}

void ScrollRectExtensions::CenterChildInView(Engine::ScrollView& scroll, const Engine::LayoutRect& child,
                                             bool centerHorizontal, bool centerVertical) {
    // The formula maps half a viewport to 0, so the anchored position has to be measured from the
    // content's zero edge.
    CenterLocalPositionInView(scroll, child.AnchoredPosition(), centerHorizontal, centerVertical);
}
