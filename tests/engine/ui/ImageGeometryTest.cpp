/*
 * Checks the meshes that ImageGeometry builds for filled and sliced images, and the rectangle it
 * picks to preserve an aspect ratio. The functions are called directly with a UiMesh, without
 * canvas or world. Simple shapes are compared corner by corner. Radial fills are judged by their
 * total area together with sampled coverage of regions that must be full or empty, so the tests
 * don't depend on how a fill is split into triangles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ImageGeometry.h"

namespace Engine {
namespace {

// Adds up half the cross product of two edges per triangle. The absolute value makes winding
// irrelevant, and overlapping triangles count twice, so a matching total also speaks against
// overlaps.
float Area(const UiMesh& m) {
    float area = 0;
    // Written as i + 2 < size because size - 2 would wrap around for an empty mesh.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                      c = m.vertices[m.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Area of the fill that lies inside a probe rectangle, by sampling a grid of points.
float CoveredFraction(const UiMesh& m, const Rect& probe) {
    // A point is inside when the three edge products don't have mixed signs. That holds for either
    // winding, and points on an edge count as inside.
    auto inside = [&](Vector2 p) {
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                          c = m.vertices[m.indices[i + 2]].position;
            const float d1 = (p.x - b.x) * (a.y - b.y) - (a.x - b.x) * (p.y - b.y);
            const float d2 = (p.x - c.x) * (b.y - c.y) - (b.x - c.x) * (p.y - c.y);
            const float d3 = (p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y);
            const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
            if (!(neg && pos)) return true;
        }
        return false;
    };
    // Samples the centres of a 20 x 20 grid, 400 points. On a probe 100 wide they lie at 2.5, 7.5
    // and so on, away from its border, so a fill that merely touches the probe doesn't count.
    int hits = 0, n = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x, ++n)
            hits += inside({probe.x + (x + 0.5f) * probe.width / 20, probe.y + (y + 0.5f) * probe.height / 20});
    return static_cast<float>(hits) / n;
}

// Centred on the origin with an area of 20000, the total that full fills have to reach.
const Rect RECT(-100, -50, 200, 100);
const Rect UV(0.5f, 0, 0.5f, 1);  // the right half of a texture
const Color32 WHITE{255, 255, 255, 255};

TEST(ImageGeometryTest, LinearFillsCutTheRectangleAndItsUvTogether) {
    // Expected position and uv for a quarter fill. From the left, 0.25 * 200 gives a width of 50
    // and 0.25 * 0.5 a uv width of 0.125; origin 1 starts at the opposite edge, so the uv starts
    // at 1 - 0.125 = 0.875.
    struct Case {
        FillMethod method;
        int origin;
        Rect rect, uv;
    } cases[] = {
        {FillMethod::Horizontal, 0, {-100, -50, 50, 100}, {0.5f, 0, 0.125f, 1}},
        {FillMethod::Horizontal, 1, {50, -50, 50, 100}, {0.875f, 0, 0.125f, 1}},
        {FillMethod::Vertical, 0, {-100, -50, 200, 25}, {0.5f, 0, 0.5f, 0.25f}},
        {FillMethod::Vertical, 1, {-100, 25, 200, 25}, {0.5f, 0.75f, 0.5f, 0.25f}},
    };
    for (const Case& k : cases) {
        UiMesh m;
        ImageGeometry::Filled(m, RECT, UV, WHITE, {k.method, k.origin, 0.25f, true});
        ASSERT_EQ(m.vertices.size(), 4u);
        // The corners run around the quad, so vertex 0 is the minimum corner and vertex 2 the
        // maximum.
        EXPECT_EQ(Vector2(m.vertices[0].position.x, m.vertices[0].position.y), k.rect.Min());
        EXPECT_EQ(Vector2(m.vertices[2].position.x, m.vertices[2].position.y), k.rect.Max());
        EXPECT_NEAR(m.vertices[0].uv.x, k.uv.XMin(), 1e-6f);
        EXPECT_NEAR(m.vertices[2].uv.x, k.uv.XMax(), 1e-6f);
        EXPECT_NEAR(m.vertices[0].uv.y, k.uv.YMin(), 1e-6f);
        EXPECT_NEAR(m.vertices[2].uv.y, k.uv.YMax(), 1e-6f);
    }
}

TEST(ImageGeometryTest, RadialFillsSweepFromTheirOrigin) {
    // The fill sweeps in proportion to the rectangle, not by true angle: half of a 90 degree fill
    // ends on the diagonal with area 10000, while a real 45 degrees would cover 5000 of this 2:1
    // shape.
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        Rect filled;  // a region that must be covered
        Rect empty;   // a region that must stay empty
        float area;   // of the whole fill
    } cases[] = {
        // 360 from the bottom, clockwise: a quarter is the bottom-left quadrant, a half the left half.
        {FillMethod::Radial360, 0, 0.25f, true, {-100, -50, 100, 50}, {0, -50, 100, 100}, 5000},
        {FillMethod::Radial360, 0, 0.5f, true, {-100, -50, 100, 100}, {0, -50, 100, 100}, 10000},
        {FillMethod::Radial360, 0, 0.5f, false, {0, -50, 100, 100}, {-100, -50, 100, 100}, 10000},
        {FillMethod::Radial360, 2, 0.25f, true, {0, 0, 100, 50}, {-100, -50, 100, 100}, 5000},
        {FillMethod::Radial360, 0, 1, true, RECT, {}, 20000},
        // 180 on the bottom edge, clockwise from the left: half fills the left half.
        {FillMethod::Radial180, 0, 0.5f, true, {-100, -50, 100, 100}, {0, -50, 100, 100}, 10000},
        // 90 from the bottom-left corner, clockwise from straight up: half is the upper-left triangle.
        {FillMethod::Radial90, 0, 0.5f, true, {-100, 40, 10, 10}, {90, -50, 10, 10}, 10000},
        {FillMethod::Radial90, 2, 1, true, RECT, {}, 20000},
    };
    for (const Case& k : cases) {
        UiMesh m;
        ImageGeometry::Filled(m, RECT, UV, WHITE, {k.method, k.origin, k.amount, k.clockwise});
        EXPECT_NEAR(Area(m), k.area, 1) << static_cast<int>(k.method) << " origin " << k.origin;
        EXPECT_NEAR(CoveredFraction(m, k.filled), 1, 1e-6f) << static_cast<int>(k.method) << " origin " << k.origin;
        // Full fills leave the empty region at zero width, since no part may stay uncovered.
        if (k.empty.width > 0) {
            EXPECT_NEAR(CoveredFraction(m, k.empty), 0, 1e-6f) << static_cast<int>(k.method) << " origin " << k.origin;
        }
        for (const CanvasVertex& v : m.vertices) {
            // UVs follow positions linearly across the sprite's rectangle.
            EXPECT_NEAR(v.uv.x, 0.5f + (v.position.x + 100) / 200 * 0.5f, 1e-5f);
            EXPECT_NEAR(v.uv.y, (v.position.y + 50) / 100, 1e-5f);
        }
    }
    // An amount of 0 must add no geometry at all, not triangles without area.
    UiMesh none;
    ImageGeometry::Filled(none, RECT, UV, WHITE, {FillMethod::Radial360, 0, 0, true});
    EXPECT_TRUE(none.Empty());
}

TEST(ImageGeometryTest, SlicedKeepsBordersAndShrinksThemWhenTooWide) {
    UiMesh m;
    ImageGeometry::Sliced(m, RECT, {0, 0, 1, 1}, {10, 20, 30, 40}, {0.1f, 0.2f, 0.3f, 0.4f}, WHITE, true);
    // Nine patches with four vertices each; neighbours don't share corners.
    ASSERT_EQ(m.vertices.size(), 36u);
    EXPECT_NEAR(Area(m), 20000, 1e-2f);
    // The centre patch (fifth quad) spans the inside of the borders, in position and uv.
    const CanvasVertex& bl = m.vertices[16];
    const CanvasVertex& tr = m.vertices[18];
    // Borders are given as left, bottom, right, top: -100 + 10 = -90 and -50 + 20 = -30, then 100
    // - 30 = 70 and 50 - 40 = 10.
    EXPECT_EQ(Vector2(bl.position.x, bl.position.y), Vector2(-90, -30));
    EXPECT_EQ(Vector2(tr.position.x, tr.position.y), Vector2(70, 10));
    EXPECT_NEAR(bl.uv.x, 0.1f, 1e-6f);
    // The top border is taken from the upper end: 1 - 0.4 = 0.6.
    EXPECT_NEAR(tr.uv.y, 0.6f, 1e-6f);

    UiMesh hollow;
    ImageGeometry::Sliced(hollow, RECT, {0, 0, 1, 1}, {10, 20, 30, 40}, {}, WHITE, false);
    // Leaving out the centre removes one patch: 8 * 4 = 32.
    EXPECT_EQ(hollow.vertices.size(), 32u);

    // Borders of 150 + 250 on a 200 wide rectangle become 75 + 125: the middle column vanishes.
    UiMesh narrow;
    ImageGeometry::Sliced(narrow, RECT, {0, 0, 1, 1}, {150, 0, 250, 0}, {}, WHITE, true);
    EXPECT_NEAR(Area(narrow), 20000, 1e-2f);
    // With no bottom or top border and no middle column, two patches remain; those without area
    // add no vertices.
    EXPECT_EQ(narrow.vertices.size(), 8u);
    // The left patch ends at -100 + 75 = -25, where the right one begins.
    EXPECT_FLOAT_EQ(narrow.vertices[2].position.x, -25);
}

TEST(ImageGeometryTest, PreserveAspectFitsInsideByPivot) {
    // Ratio 1 is limited by the height, giving 100 x 100 with 100 of width to spare. The pivot
    // divides that space: 0.5 centres the result and 0 keeps it at the left.
    EXPECT_EQ(ImageGeometry::PreserveAspect(RECT, 1, {0.5f, 0.5f}), Rect(-50, -50, 100, 100));
    EXPECT_EQ(ImageGeometry::PreserveAspect(RECT, 1, {0, 0}), Rect(-100, -50, 100, 100));
    // Ratio 4 is limited by the width: 200 / 4 = 50 high, and a vertical pivot of 1 moves it to
    // the top.
    EXPECT_EQ(ImageGeometry::PreserveAspect(RECT, 4, {0.5f, 1}), Rect(-100, 0, 200, 50));
}

}  // namespace
}  // namespace Engine
