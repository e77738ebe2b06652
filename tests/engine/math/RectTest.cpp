/*
 * Checks rectangles given as corner, width and height: derived edges, contained points and
 * overlaps, where shared borders do not count.
 */
#include <gtest/gtest.h>

#include "engine/math/Rect.h"

namespace Engine {
namespace {

TEST(Rect, Edges) {
    // The maximum is 1 + 10 and 2 + 20, the centre 1 + 5 and 2 + 10.
    const Rect r{1, 2, 10, 20};
    EXPECT_EQ(r.Max(), Vector2(11, 22));
    EXPECT_EQ(r.Center(), Vector2(6, 12));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 11, 22), r);
}

TEST(Rect, ContainsExcludesMaximumEdges) {
    // With the minimum edges in and the maximum edges out, a point on the border of two adjacent
    // rectangles belongs to one.
    const Rect r{0, 0, 10, 10};
    struct Case {
        Vector2 p;
        bool inside;
    };
    const Case cases[] = {{{0, 0}, true},   {{5, 5}, true},   {{9.99f, 9.99f}, true},
                          {{10, 5}, false}, {{5, 10}, false}, {{-0.01f, 5}, false}};
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << " " << c.p.y;
}

TEST(Rect, OverlapsNeedsSharedArea) {
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.Overlaps({5, 5, 10, 10}));
    EXPECT_TRUE(r.Overlaps({2, 2, 1, 1}));
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));  // touching edge
    EXPECT_FALSE(r.Overlaps({0, -5, 5, 5}));
    EXPECT_FALSE(r.Overlaps({20, 20, 1, 1}));
}

}  // namespace
}  // namespace Engine
