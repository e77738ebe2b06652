/*
 * Checks the vector helpers on literal inputs small enough to work out by hand, with attention to
 * zero lengths, zero divisors and empty spans. Exact comparison is used where the arithmetic
 * allows it and a tolerance where trigonometry rounds. The random tests share one global
 * generator, so they seed it, draw the expected values, then seed it again before calling the
 * helper.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Random.h"
#include "framework/Helpers/Extensions/VectorExtensions.h"

using Engine::Vector2;
using Engine::Vector3;

TEST(VectorExtensions, SwizzlesPlaceComponentsAsNamed) {
    EXPECT_EQ(VectorExtensions::xz(Vector3(1, 2, 3)), Vector2(1, 3));
    EXPECT_EQ(VectorExtensions::yz(Vector3(1, 2, 3)), Vector2(2, 3));
    EXPECT_EQ(VectorExtensions::xz(Vector2(1, 2)), Vector3(1, 0, 2));
    EXPECT_EQ(VectorExtensions::yz(Vector2(1, 2)), Vector3(0, 1, 2));
    // The result (y, -x) is the vector turned a quarter clockwise.
    EXPECT_EQ(VectorExtensions::orthogonal(Vector2(1, 2)), Vector2(2, -1));
}

TEST(VectorExtensions, SignedAngleIsPositiveCounterClockwise) {
    // The first vector is measured from the second: (0, 1) lies 90 degrees counter-clockwise of
    // (1, 0). Swapping the arguments would flip the sign.
    EXPECT_FLOAT_EQ(VectorExtensions::SignedAngle({0, 1}, {1, 0}), 90.0f);
    EXPECT_FLOAT_EQ(VectorExtensions::SignedAngle({0, -1}, {1, 0}), -90.0f);
    EXPECT_FLOAT_EQ(VectorExtensions::Angle(Vector2(0, -1), Vector2(1, 0)), 90.0f);
    // Degenerate input: zero, with the sign of the same test.
    EXPECT_EQ(VectorExtensions::Angle(Vector2(0, 0), Vector2(1, 0)), 0.0f);
    // Negative zero compares equal to zero, so the sign bit is tested directly.
    EXPECT_FALSE(std::signbit(VectorExtensions::SignedAngle({0, 0}, {1, 0})));
    // Parallel vectors whose dot exceeds the root by rounding must not give NaN.
    const float parallel = VectorExtensions::Angle(Vector3(0.1f, 0.2f, 0.3f), Vector3(0.1f, 0.2f, 0.3f) * 3);
    EXPECT_FALSE(std::isnan(parallel));
    // Near a cosine of 1 the angle reacts strongly to rounding: an error of 6e-8 is already about
    // 0.02 degrees.
    EXPECT_NEAR(parallel, 0.0f, 0.05f);
}

TEST(VectorExtensions, RotateIsCounterClockwise) {
    const Vector2 r = VectorExtensions::Rotate({1, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
}

TEST(VectorExtensions, NearestPointsTreatTinyAxesAsZero) {
    // The axis is normalised first, so its length of 2 does not count: (0, 1, 0) times the dot
    // product 4 gives (0, 4, 0).
    EXPECT_EQ(VectorExtensions::NearestPointOnAxis(Vector3(0, 2, 0), Vector3(3, 4, 5)), Vector3(0, 4, 0));
    EXPECT_EQ(VectorExtensions::NearestPointOnAxis(Vector3(0, 1e-6f, 0), Vector3(3, 4, 5)), Vector3::Zero());
    // The last argument is a point on the line. Relative to it the point is (3, 3, 4), its part
    // along x is 3, and adding the origin back gives (3, 1, 1).
    EXPECT_EQ(VectorExtensions::NearestPointOnLine(Vector3(1, 0, 0), Vector3(3, 4, 5), Vector3(0, 1, 1)),
              Vector3(3, 1, 1));
    // isNormalized skips the normalisation: the axis length scales the result twice.
    EXPECT_EQ(VectorExtensions::NearestPointOnAxis(Vector2(2, 0), Vector2(3, 4), true), Vector2(12, 0));
}

TEST(VectorExtensions, DivideByZeroGivesLargestFloat) {
    const float big = std::numeric_limits<float>::max();
    // A zero divisor gives the positive largest float whatever the numerator is, so 0/0 and -4/0
    // yield it too.
    EXPECT_EQ(VectorExtensions::DivideBy(Vector3(1, 0, -2), Vector3(0, 0, 2)), Vector3(big, big, -1));
    EXPECT_EQ(VectorExtensions::DivideBy(Vector2(-4, 6), Vector2(0, 3)), Vector2(big, 2));
}

TEST(VectorExtensions, ClampMinMaxAndStrictComparisons) {
    EXPECT_EQ(VectorExtensions::Clamp(Vector3(-1, 0.5f, 7), 0, 1), Vector3(0, 0.5f, 1));
    EXPECT_EQ(VectorExtensions::Clamp(Vector2(-1, 7), Vector2(0, 0), Vector2(1, 5)), Vector2(0, 5));
    EXPECT_EQ(VectorExtensions::Min(std::span<const Vector2>{}), Vector2(0, 0));
    EXPECT_EQ(VectorExtensions::Max(std::span<const Vector3>{}), Vector3::Zero());
    const std::vector<Vector2> points{{3, -1}, {-2, 4}, {1, 1}};
    // The minimum is taken per axis, so (-2, -1) need not be one of the points.
    EXPECT_EQ(VectorExtensions::Min(points), Vector2(-2, -1));
    EXPECT_EQ(VectorExtensions::Max(points), Vector2(3, 4));
    EXPECT_TRUE(VectorExtensions::IsLessThan(Vector3(0, 0, 0), Vector3(1, 1, 1)));
    // Each axis must be strictly less. Here y is 1 against 1, which is enough to fail.
    EXPECT_FALSE(VectorExtensions::IsLessThan(Vector3(0, 1, 0), Vector3(1, 1, 1)));
    EXPECT_FALSE(VectorExtensions::IsGreaterThan(Vector2(2, 1), Vector2(1, 1)));
}

TEST(VectorExtensions, RandomDrawsFollowTheGlobalGeneratorInAxisOrder) {
    Engine::Random::InitState(42);
    // The three draws are named in x, y, z order. Exact equality below holds only while the helper
    // draws once per axis in that same order.
    const float a = Engine::Random::Range(1.0f, 5.0f);
    const float b = Engine::Random::Range(1.0f, 5.0f);
    const float c = Engine::Random::Range(1.0f, 5.0f);
    Engine::Random::InitState(42);
    // Bounds given as (5, 1) draw from [1, 5].
    EXPECT_EQ(VectorExtensions::AddRandom(Vector3(10, 20, 30), 5, 1), Vector3(10 + a, 20 + b, 30 + c));

    Engine::Random::InitState(7);
    // One value scales all three axes, and the rotation takes the next draw from half the given
    // angle to either side. The two helper calls must keep this order because they use up the same
    // sequence.
    const float s = Engine::Random::Value();
    const float angle = Engine::Random::Range(-45.0f, 45.0f);
    Engine::Random::InitState(7);
    EXPECT_EQ(VectorExtensions::Randomize(Vector3(1, 2, 3)), Vector3(1, 2, 3) * s);
    const Vector2 rotated = VectorExtensions::RandomRotation({1, 0}, 90);
    EXPECT_EQ(rotated, VectorExtensions::Rotate({1, 0}, angle));
}
