/*
 * Checks the Perlin noise function for its range, smoothness, repeatability and period. It samples
 * a long diagonal path, then compares single points whose results must be exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Noise.h"

namespace Engine {
namespace {

TEST(Noise, PerlinInUnitRangeAndSmooth) {
    float lowest = 1, highest = 0;
    for (int i = 0; i < 4000; ++i) {
        // Over 4000 samples x runs from -200 to about 214 and y from 0 to about 285, so the path
        // crosses zero in x and passes 256, the period, in y.
        const float x = -200.0f + i * 0.1037f, y = i * 0.0713f;
        const float n = Noise::Perlin(x, y);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
        // Continuous: a tiny step moves the value a little.
        ASSERT_NEAR(Noise::Perlin(x + 0.001f, y), n, 0.01f);
    }
    EXPECT_LT(lowest, 0.3f);  // it actually varies
    EXPECT_GT(highest, 0.7f);
}

TEST(Noise, PerlinIsFixedAndPeriodic) {
    EXPECT_EQ(Noise::Perlin(3, -7), 0.5f);  // lattice points
    EXPECT_EQ(Noise::Perlin(1.3f, 2.6f), Noise::Perlin(1.3f, 2.6f));
    EXPECT_NE(Noise::Perlin(1.3f, 2.6f), Noise::Perlin(2.6f, 1.3f));
    // The shifts are one period and minus two periods. The coordinates are exact in binary, so
    // adding 256 loses no digits.
    EXPECT_FLOAT_EQ(Noise::Perlin(1.25f, 0.5f), Noise::Perlin(1.25f + 256, 0.5f - 512));
    EXPECT_EQ(Noise::Perlin(1e30f, std::numeric_limits<float>::quiet_NaN()), 0.5f);  // no undefined conversions
}

}  // namespace
}  // namespace Engine
