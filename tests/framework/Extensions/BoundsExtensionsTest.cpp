/*
 * Checks small geometry, number and date helpers with values that can be worked out by hand. Most
 * cases sit on a boundary: boxes that share a face, rectangles that end on the screen edge, empty
 * lists and inputs outside the source range. The functions that enclose several items use a given
 * box only as a fallback for an empty list and do not merge it into the result. Only the collider
 * test needs the world, so it resets the world itself before and after.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "framework/Helpers/Extensions/BoundsExtensions.h"
#include "framework/Helpers/Extensions/DateTimeExtensions.h"
#include "framework/Helpers/Extensions/FloatExtensions.h"
#include "framework/Helpers/Extensions/QuaternionExtensions.h"
#include "framework/Helpers/Extensions/RectExtensions.h"

using Engine::Bounds;
using Engine::Rect;
using Engine::Vector3;

TEST(BoundsExtensions, ContainmentIsStrict) {
    // Bounds takes a centre and a full size, so this box runs from -1 to 1. The last inner box is
    // centred at 0.5 with half size 0.5 and so ends at 1, right on the face.
    const Bounds box({0, 0, 0}, {2, 2, 2});
    EXPECT_FALSE(BoundsExtensions::Contains(box, box));
    EXPECT_TRUE(BoundsExtensions::Contains(box, Bounds({0, 0, 0}, {1, 1, 1})));
    // Touching one face from inside is not inside.
    EXPECT_FALSE(BoundsExtensions::Contains(box, Bounds({0.5f, 0, 0}, {1, 1, 1})));
}

TEST(BoundsExtensions, VolumeAndMass) {
    const Bounds box({5, 5, 5}, {1, 2, 3});
    // 1 * 2 * 3 = 6, wherever the box stands. Mass is this volume times the density, which is 7850
    // for Metal.
    EXPECT_FLOAT_EQ(BoundsExtensions::CalculateVolume(box), 6);
    EXPECT_FLOAT_EQ(BoundsExtensions::CalculateMass(box, 10), 60);
    EXPECT_FLOAT_EQ(BoundsExtensions::CalculateMass(box, KorVane::Helpers::PhysicsHelper::MaterialType::Metal),
                    6 * 7850);
}

TEST(BoundsExtensions, EnclosingBoxes) {
    const Bounds given({9, 9, 9}, {1, 1, 1});
    EXPECT_EQ(BoundsExtensions::FromBounds({}), Bounds{});
    EXPECT_EQ(BoundsExtensions::FromVertices(given, {}), given);
    const std::vector<Vector3> points{{1, 2, 3}, {-1, 5, 0}, {0, 0, 4}};
    // The given box around (9, 9, 9) leaves no trace here, since there are points to enclose. The
    // result takes the lowest and highest value on each axis separately.
    EXPECT_EQ(BoundsExtensions::FromVertices(given, points), Bounds::FromMinMax({-1, 0, 0}, {1, 5, 4}));
    const std::vector<Bounds> boxes{Bounds({0, 0, 0}, {2, 2, 2}), Bounds({3, 0, 0}, {2, 2, 2})};
    // The boxes run from -1 to 1 and from 2 to 4 on x, and the gap between them is covered too.
    EXPECT_EQ(BoundsExtensions::FromBounds(boxes), Bounds::FromMinMax({-1, -1, -1}, {4, 1, 1}));
}

TEST(BoundsExtensions, FromCollidersUsesWorldBoxesAndKeepsTheGivenBoxWhenEmpty) {
    Engine::World::Reset();
    auto& a = Engine::World::Current().CreateObject("a");
    auto& b = Engine::World::Current().CreateObject("b");
    b.Node().SetPosition({10, 0, 0});
    std::vector<Engine::Collider*> colliders{a.AddComponent<Engine::BoxCollider>(),
                                             b.AddComponent<Engine::BoxCollider>()};
    const Bounds given({9, 9, 9}, {1, 1, 1});
    EXPECT_EQ(BoundsExtensions::FromColliders(given, std::span<Engine::Collider* const>{}), given);
    EXPECT_EQ(BoundsExtensions::FromColliders(std::span<Engine::Collider* const>{}), Bounds{});
    const Bounds all = BoundsExtensions::FromColliders(given, colliders);
    EXPECT_EQ(all.Min(), Vector3(-0.5f, -0.5f, -0.5f));
    // The collider at x = 10 has a half size of 0.5, so the common box ends at 10.5. Local boxes
    // would have ended at 0.5.
    EXPECT_EQ(all.Max(), Vector3(10.5f, 0.5f, 0.5f));
    Engine::World::Reset();
}

TEST(RectExtensions, MaximumEdgesAreExclusive) {
    const Rect screen(0, 0, 10, 10);
    // The inner rectangle ends at 10, which no longer counts as inside. One that ends at 9 does.
    EXPECT_FALSE(RectExtensions::Contains(screen, Rect(0, 0, 10, 10)));
    EXPECT_TRUE(RectExtensions::Contains(screen, Rect(0, 0, 9, 9)));
    // Only y matters here: 1 to 9 lies inside, and x from -5 to 15 is ignored.
    EXPECT_TRUE(RectExtensions::ContainsVertically(screen, Rect(-5, 1, 20, 8)));
    // This one starts at y = 0, the screen's own edge. The single-axis check refuses that, while
    // Contains above accepts a start at 0.
    EXPECT_FALSE(RectExtensions::ContainsVertically(screen, Rect(0, 0, 5, 5)));
    EXPECT_TRUE(RectExtensions::ContainsHorizontally(screen, Rect(1, -5, 8, 20)));
}

TEST(SmallExtensions, RemapQuaternionAndDates) {
    // (15 - 10) / (20 - 10) is 0.5, which lands at 50 on the range 0 to 100.
    EXPECT_FLOAT_EQ(FloatExtensions::LinearRemap(15, 10, 20, 0, 100), 50);
    EXPECT_FLOAT_EQ(FloatExtensions::LinearRemap(30, 10, 20, 0, 100), 200);  // not clamped
    const auto q = Engine::Quaternion::Euler(-30, 90, 0);
    // Angles come back in the range from 0 to 360, so a pitch of -30 reads as 330.
    EXPECT_NEAR(QuaternionExtensions::Pitch(q), 330, 1e-3);
    EXPECT_NEAR(QuaternionExtensions::PitchYaw(q).y, 90, 1e-3);
    using namespace std::chrono;
    EXPECT_EQ(DateTimeExtensions::FromUnixDate(0), sys_days{1970y / January / 1});
    EXPECT_EQ(DateTimeExtensions::UnixDateToDateTime(86400 + 61), sys_days{1970y / January / 2} + 61s);
}
