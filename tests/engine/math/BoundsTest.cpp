/*
 * Checks boxes stored as a centre and a full size: their corners, growth, point queries, overlaps
 * and ray hits. Most expectations are measured against one constant cube that reaches from -1 to
 * 1. Faces count as part of the box throughout, for points and for touching boxes.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"

namespace Engine {
namespace {

const Bounds UNIT{{0, 0, 0}, {2, 2, 2}};  // -1..1 on every axis

TEST(Bounds, CornersAndGrowth) {
    EXPECT_EQ(UNIT.Min(), Vector3(-1, -1, -1));
    EXPECT_EQ(UNIT.Max(), Vector3(1, 1, 1));
    // The centre is the midpoint of the corners and the size their difference.
    EXPECT_EQ(Bounds::FromMinMax({0, 0, 0}, {4, 2, 6}), Bounds({2, 1, 3}, {4, 2, 6}));

    Bounds b = UNIT;
    // Just the faces the point lies beyond move: the x maximum goes to 3 and the z minimum to -2.
    b.Encapsulate(Vector3{3, 0, -2});
    EXPECT_EQ(b.Min(), Vector3(-1, -1, -2));
    EXPECT_EQ(b.Max(), Vector3(3, 1, 1));
    // This box is 1 high around y 10, so its top at 10.5 becomes the new maximum.
    b.Encapsulate(Bounds{{0, 10, 0}, {1, 1, 1}});
    EXPECT_EQ(b.Max(), Vector3(3, 10.5f, 1));

    Bounds e = UNIT;
    // The amount is added to the full size, so each face moves out by half of it: 2 + 2 = 4.
    e.Expand(2);
    EXPECT_EQ(e.Size(), Vector3(4, 4, 4));
    e.Expand({0, 2, 0});
    EXPECT_EQ(e.Size(), Vector3(4, 6, 4));
}

TEST(Bounds, PointQueries) {
    struct Case {
        Vector3 p;
        bool inside;
        Vector3 closest;
        float sqrDistance;
    };
    // The last point is 1 off in x and 2 off in y, hence 1 + 4 = 5. Points inside are their own
    // closest point.
    const Case cases[] = {
        {{0, 0, 0}, true, {0, 0, 0}, 0},
        {{1, 1, 1}, true, {1, 1, 1}, 0},  // faces are inside
        {{3, 0, 0}, false, {1, 0, 0}, 4},
        {{2, -3, 1}, false, {1, -1, 1}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << " " << c.p.y << " " << c.p.z);
        EXPECT_EQ(UNIT.Contains(c.p), c.inside);
        EXPECT_EQ(UNIT.ClosestPoint(c.p), c.closest);
        EXPECT_FLOAT_EQ(UNIT.SqrDistance(c.p), c.sqrDistance);
    }
}

TEST(Bounds, Intersects) {
    EXPECT_TRUE(UNIT.Intersects(Bounds{{1.5f, 0, 0}, {1, 1, 1}}));
    EXPECT_TRUE(UNIT.Intersects(Bounds{{2, 0, 0}, {2, 2, 2}}));  // touching faces
    // The left face lies at 2.1 - 1 = 1.1, just past the cube's face at 1.
    EXPECT_FALSE(UNIT.Intersects(Bounds{{2.1f, 0, 0}, {2, 2, 2}}));
    EXPECT_FALSE(UNIT.Intersects(Bounds{{0, 0, 5}, {2, 2, 2}}));
}

TEST(Bounds, IntersectRay) {
    struct Case {
        Vector3 origin, direction;
        std::optional<float> distance;
    };
    // The gap to the cube is 4, which a direction of length 2 covers in 2 units. The diagonal ray
    // enters x and y together after 4. A zero direction from outside hits nothing.
    const Case cases[] = {
        {{-5, 0, 0}, {1, 0, 0}, 4.0f},          {{-5, 0, 0}, {2, 0, 0}, 2.0f},  // in units of the direction's length
        {{0, 0, 0}, {0, 1, 0}, 0.0f},                                           // starts inside
        {{-5, 0, 0}, {-1, 0, 0}, std::nullopt},                                 // points away
        {{-5, 2, 0}, {1, 0, 0}, std::nullopt},                                  // parallel, outside the slab
        {{-5, -5, 0}, {1, 1, 0}, 4.0f},         {{-5, 0, 0}, {0, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.origin.x << " " << c.origin.y << " -> " << c.direction.x << " "
                                        << c.direction.y);
        const auto hit = UNIT.IntersectRay(c.origin, c.direction);
        // Hit and expectation must agree on having a value before both are dereferenced below.
        ASSERT_EQ(hit.has_value(), c.distance.has_value());
        if (hit) {
            EXPECT_NEAR(*hit, *c.distance, 1e-5f);
        }
    }
}

}  // namespace
}  // namespace Engine
