/*
 * Pins the easing functions to known numbers: first at the ends, the middle and outside the range,
 * then all 32 curves at three points with exact equality. The scalar form takes a start, an end, a
 * progress and a curve type, and the vector and rotation forms are checked for how they treat
 * overshoot. Angle interpolation, the punch curve and the error for an unknown type come last. The
 * functions hold no state between calls, so the tests do not depend on their order.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "framework/Helpers/Easing.h"

using KorVane::Helpers::Easing;
using Type = Easing::EaseType;

TEST(EasingTest, CurvesAtTheirEndsMiddleAndBeyond) {
    struct Case {
        Type type;
        float start, end, value, expected;
    };
    // Linear clamps its progress, so 1.5 gives 10 and -0.5 gives 0, while easeInQuad runs on: 10 *
    // 1.5 * 1.5 = 22.5. The in-out cubic from 2 to 4 at 0.25 doubles the progress to 0.5 and adds
    // half the range times 0.125, which is 2.125.
    const Case cases[] = {
        {Type::linear, 0, 10, 1.5f, 10},
        {Type::linear, 0, 10, -0.5f, 0},
        {Type::easeInQuad, 0, 10, 1.5f, 22.5f},
        {Type::easeOutBack, 0, 1, 0.5f, 1.0876975f},
        {Type::easeInElastic, 0, 1, 0, 0},
        {Type::easeInElastic, 0, 1, 1, 1},
        {Type::easeOutBounce, 0, 1, 1, 1},
        {Type::easeInOutQuad, 0, 10, 0.5f, 5},
        {Type::easeInOutCubic, 2, 4, 0.25f, 2.125f},
        {Type::easeOutExpo, 0, 1, 0, 0},
        {Type::easeInOutSine, 0, 2, 0.5f, 1},
        {Type::easeInCubic, 0, 8, 0.5f, 1},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Easing::Ease(c.start, c.end, c.value, c.type), c.expected)
            << "type " << static_cast<int>(c.type) << " at " << c.value;
    // Every curve goes from start to end over [0, 1]; the expo curves stop 2^-10 of the
    // way short, as the classic equations do.
    for (int t = 0; t < 32; ++t) {
        const auto type = static_cast<Type>(t);
        // The range is 4 long, so a shortfall of 2^-10 of the way is 4/1024, the tolerance used at
        // both ends.
        EXPECT_NEAR(Easing::Ease(3, 7, 0, type), 3, 4.0f / 1024) << t;
        EXPECT_NEAR(Easing::Ease(3, 7, 1, type), 7, 4.0f / 1024) << t;
    }
    EXPECT_FLOAT_EQ(Easing::Ease(0, 1, 0, Type::easeInExpo), 1.0f / 1024);
    // Just before the end the elastic curve must already be close to 1, so that arriving at
    // exactly 1 makes no visible jump.
    EXPECT_LT(Easing::Ease(0, 1, 0.999f, Type::easeInElastic), 1.01f);
    // A range of zero length must stay at its value; the elastic swing may not add anything of its
    // own.
    for (float v : {0.1f, 0.5f, 0.9f}) EXPECT_FLOAT_EQ(Easing::Ease(5, 5, v, Type::easeOutElastic), 5);
}

// Exact single-precision results from 2 to 7: any change to a curve's formula or constants
// (the back curves' 1.70158 and 1.525, the spring's terms, the bounce segments) shows here.
// 0.2 and 0.85 take both branches of the in-out curves, 0.5 their boundary.
TEST(EasingTest, EveryCurveGivesItsExactValues) {
    struct Row {
        Type type;
        float at[3];
    };
    const float progress[3] = {0.2f, 0.5f, 0.85f};
    // Nine significant digits are enough to name one float exactly, which is what lets the loop
    // below use EXPECT_EQ. As a hand check, easeInQuad at 0.5 is 2 + 5 * 0.25 = 3.25. Values below
    // 2 or above 7 are the overshoot of the back, elastic and spring curves.
    const Row rows[] = {
        {Type::linear, {3, 4.5f, 6.25f}},
        {Type::easeInQuad, {2.20000005f, 3.25f, 5.61250019f}},
        {Type::easeOutQuad, {3.79999995f, 5.75f, 6.88749981f}},
        {Type::easeInOutQuad, {2.4000001f, 4.5f, 6.7750001f}},
        {Type::easeInCubic, {2.03999996f, 2.625f, 5.07062531f}},
        {Type::easeOutCubic, {4.43999958f, 6.375f, 6.98312521f}},
        {Type::easeInOutCubic, {2.16000009f, 4.5f, 6.93249989f}},
        {Type::easeInQuart, {2.0079999f, 2.3125f, 4.6100316f}},
        {Type::easeOutQuart, {4.95199966f, 6.6875f, 6.99746895f}},
        {Type::easeInOutQuart, {2.06399989f, 4.5f, 6.97974968f}},
        {Type::easeInQuint, {2.00160003f, 2.15625f, 4.21852684f}},
        {Type::easeOutQuint, {5.36159992f, 6.84375f, 6.99962044f}},
        {Type::easeInOutQuint, {2.02559996f, 4.5f, 6.99392509f}},
        {Type::easeInSine, {2.24471712f, 3.46446609f, 5.83277321f}},
        {Type::easeOutSine, {3.54508495f, 5.53553391f, 6.86184978f}},
        {Type::easeInOutSine, {2.47745752f, 4.5f, 6.72751665f}},
        {Type::easeInExpo, {2.01953125f, 2.15625f, 3.76776719f}},
        {Type::easeOutExpo, {5.75f, 6.84375f, 6.98618937f}},
        {Type::easeInOutExpo, {2.0390625f, 4.5f, 6.98046875f}},
        {Type::easeInCirc, {2.10102057f, 2.669873f, 4.36608648f}},
        {Type::easeOutCirc, {5, 6.33012676f, 6.94342995f}},
        {Type::easeInOutCirc, {2.2087121f, 4.5f, 6.88484812f}},
        {Type::spring, {4.7864995f, 7.25507927f, 6.92444468f}},
        {Type::easeInBounce, {2.30000019f, 3.171875f, 6.14921904f}},
        {Type::easeOutBounce, {3.51250005f, 5.828125f, 6.72578144f}},
        {Type::easeInOutBounce, {2.5687499f, 4.5f, 6.82656288f}},
        {Type::easeInBack, {1.76774716f, 1.56151247f, 4.1485815f}},
        {Type::easeOutBack, {5.52901077f, 7.43848753f, 7.14583826f}},
        {Type::easeInOutBack, {1.53722167f, 4.5f, 7.34119844f}},
        {Type::easeInElastic, {1.99023438f, 1.92187488f, 0.232232809f}},
        {Type::easeOutElastic, {7.625f, 7.078125f, 6.99309444f}},
        {Type::easeInOutElastic, {2.0390625f, 4.5f, 7.00976562f}},
    };
    // One row for each of the 32 types; a new curve needs a row here and a higher limit in the
    // loop over types above.
    ASSERT_EQ(std::size(rows), 32u);
    for (const Row& row : rows)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Easing::Ease(2, 7, progress[i], row.type), row.at[i])
                << "type " << static_cast<int>(row.type) << " at " << progress[i];
}

TEST(EasingTest, VectorAndRotationFormsClampTheirProgress) {
    const Engine::Vector3 end{1, 2, 3};
    // The scalar easeOutBack gives about 1.088 at 0.5. Here that eased fraction is cut to 1 before
    // it blends the vectors, so the result is exactly the end.
    EXPECT_EQ(Easing::Ease(Engine::Vector3::Zero(), end, 0.5f, Type::easeOutBack), end);
    const auto q =
        Easing::Ease(Engine::Quaternion::Identity(), Engine::Quaternion::Euler(0, 90, 0), 0.5f, Type::linear);
    EXPECT_NEAR(q.EulerAngles().y, 45, 1e-3);
    // The two-component form takes a curve per axis and eases each like a scalar, so easeInQuad
    // still overshoots to 22.5.
    const auto two = Easing::Ease(Engine::Vector2{0, 0}, Engine::Vector2{10, 10}, 1.5f, Type::linear, Type::easeInQuad);
    EXPECT_FLOAT_EQ(two.x, 10);
    EXPECT_FLOAT_EQ(two.y, 22.5f);
}

TEST(EasingTest, AnglesAndPunch) {
    // Takes the short way round: from 350 it goes 20 degrees up to 10, and halfway is 360, not
    // wrapped to 0. The next line goes 20 degrees down from 10 and halfway is 0.
    EXPECT_FLOAT_EQ(Easing::clerp(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Easing::clerp(10, 350, 0.5f), 0);
    EXPECT_FLOAT_EQ(Easing::clerp(10, 20, 0.5f), 15);
    EXPECT_EQ(Easing::punch(2, 0), 0);
    EXPECT_EQ(Easing::punch(2, 1), 0);
}

TEST(EasingTest, AnUnknownTypeThrowsWithItsNumber) {
    try {
        // 32 is the first number past the last curve. The try block is there because the message
        // is compared, which EXPECT_THROW cannot do.
        Easing::Ease(0, 1, 0.5f, static_cast<Type>(32));
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "No ease function defined for 32");
    }
    // Progress 0 between equal vectors still throws, so no shortcut may return before the type is
    // looked up.
    EXPECT_THROW(Easing::Ease(Engine::Vector3{}, Engine::Vector3{}, 0, static_cast<Type>(40)), std::exception);
}
