/*
 * Checks the random generator's range ends, its repeatability and its exact output. Because the
 * generator is one global state, the fixture saves it before each test and puts it back
 * afterwards. Tests either seed it with InitState or set a crafted state that forces the next raw
 * output to its lowest or highest value. A digest over 1000 mixed draws then pins the whole
 * sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace Engine {
namespace {

class RandomTest : public testing::Test {
protected:
    void SetUp() override { saved_ = Random::GetState(); }
    void TearDown() override { Random::SetState(saved_); }

private:
    Random::State saved_;
};

// States crafted for the xorshift128 step: with words (0, y, z, w) the next output is
// w ^ (w >> 19), so w = 0 gives 0 and w = 0xFFFFE000 gives 0xFFFFFFFF.
constexpr Random::State NEXT_OUTPUT_ZERO{{0, 1, 0, 0}};
// Worked through: 0xFFFFE000 >> 19 is 0x1FFF, which fills the 13 low bits that are clear, giving
// 0xFFFFFFFF. The 1 in the second word keeps NEXT_OUTPUT_ZERO from being the all-zero state, which
// SetState refuses.
constexpr Random::State NEXT_OUTPUT_ALL_ONES{{0, 1, 0, 0xFFFFE000u}};

TEST_F(RandomTest, ValueReachesBothEndsExactly) {
    Random::SetState(NEXT_OUTPUT_ZERO);
    EXPECT_EQ(Random::Value(), 0.0f);
    Random::SetState(NEXT_OUTPUT_ALL_ONES);
    EXPECT_EQ(Random::Value(), 1.0f);
    // The state is set again before each draw, because a draw moves the generator on.
    Random::SetState(NEXT_OUTPUT_ZERO);
    EXPECT_EQ(Random::Range(-3.5f, 7.25f), -3.5f);
    Random::SetState(NEXT_OUTPUT_ALL_ONES);
    EXPECT_EQ(Random::Range(-3.5f, 7.25f), 7.25f);
    // Neither 0.1 nor 0.3 is exact in binary, so this catches an upper end that is missed by a
    // rounding error.
    Random::SetState(NEXT_OUTPUT_ALL_ONES);
    EXPECT_EQ(Random::Range(0.1f, 0.3f), 0.3f);
}

TEST_F(RandomTest, IntegerRangeExcludesSecondBound) {
    // The largest output maps to the last allowed value, never past it.
    struct Case {
        int a, b, atZero, atMax;
    };
    // Covers a normal range, one that spans zero, a reversed one, an empty one and the widest.
    // Reversed {5, 2} starts at 5 and stops at 3, since the second bound is excluded whichever way
    // the range runs; {7, 7} returns 7. The widest has a span of 2^32 - 1, too large for an int.
    const Case cases[] = {
        {0, 2, 0, 1}, {-5, 5, -5, 4}, {5, 2, 5, 3}, {7, 7, 7, 7}, {INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX - 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
        Random::SetState(NEXT_OUTPUT_ZERO);
        EXPECT_EQ(Random::Range(c.a, c.b), c.atZero);
        Random::SetState(NEXT_OUTPUT_ALL_ONES);
        EXPECT_EQ(Random::Range(c.a, c.b), c.atMax);
    }
    Random::InitState(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 2));
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
    seen.clear();
    // Counting down from 2, the excluded bound is -1, which leaves 2, 1 and 0.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(2, -1));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(RandomTest, FloatsStayInRange) {
    Random::InitState(99);
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = Random::Range(5.0f, -2.0f);  // either order
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 5.0f);
        ASSERT_LE(Random::InsideUnitCircle().SqrMagnitude(), 1.0f);
        ASSERT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.0f);
        ASSERT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        const Quaternion q = Random::RotationUniform();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

TEST_F(RandomTest, ReseedAndStateRestoreRepeatTheSequence) {
    const auto draw = [] {
        std::vector<float> out;
        // Each entry combines a float draw and an integer draw, so both conversions must repeat,
        // not just the raw output.
        for (int i = 0; i < 50; ++i) out.push_back(Random::Value() + static_cast<float>(Random::Range(0, 1000)));
        return out;
    };
    Random::InitState(42);
    const auto first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);

    Random::InitState(42);
    draw();
    // Taken after one batch, so the restore has to resume in the middle of a sequence. Seeding
    // with 7 and drawing in between makes sure the state really has moved away.
    const Random::State mid = Random::GetState();
    const auto after = draw();
    Random::InitState(7);
    draw();
    Random::SetState(mid);
    EXPECT_EQ(draw(), after);

    // The stuck all-zero state is refused.
    Random::SetState(Random::State{});
    EXPECT_NE(Random::GetState(), Random::State{});
}

// Pins the algorithm: any change to seeding, the generator or a conversion changes it,
// and with it every generated level. The values were checked against an independent
// model of the same arithmetic.
TEST_F(RandomTest, GoldenDigestForSeed12345) {
    Random::InitState(12345);
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    // Feeds the four bytes in lowest first by shifting, so the digest does not depend on the
    // machine's byte order.
    const auto mix = [&hash](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            hash ^= (v >> (8 * i)) & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    // Hashes the float's exact bit pattern, so a change in the last bit already alters the digest.
    const auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    for (int i = 0; i < 1000; ++i) {
        // The three kinds of draw take turns on one state, so a conversion that used up more or
        // fewer outputs would also shift the draws after it.
        switch (i % 3) {
            case 0: mix(bits(Random::Value())); break;
            case 1: mix(static_cast<uint32_t>(Random::Range(-50, 50))); break;
            default: mix(bits(Random::Range(-1.0f, 1.0f))); break;
        }
    }
    EXPECT_EQ(hash, 2756992185349287576ull);
    Random::InitState(12345);
    // Pinning the first value separately shows whether a broken digest already goes wrong at the
    // first draw.
    EXPECT_EQ(bits(Random::Value()), 1049289797u);
}

TEST_F(RandomTest, ColorHsvDrawsWithinRanges) {
    Random::InitState(5);
    for (int i = 0; i < 200; ++i) {
        // Only the hue is free. With saturation and value fixed at 1, the largest channel must be
        // 1 and the smallest 0 for whatever hue is drawn.
        const Color c = Random::ColorHSV(0, 1, 1, 1, 1, 1, 0.5f, 0.5f);
        EXPECT_FLOAT_EQ(std::max({c.r, c.g, c.b}), 1.0f);  // full value
        EXPECT_FLOAT_EQ(std::min({c.r, c.g, c.b}), 0.0f);  // full saturation
        EXPECT_EQ(c.a, 0.5f);
    }
}

}  // namespace
}  // namespace Engine
