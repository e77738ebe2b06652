#include <gtest/gtest.h>

#include "framework/Helpers/Easing.h"

using KorVane::Helpers::Easing;
using Type = Easing::EaseType;

TEST(EasingTest, CurvesAtTheirEndsMiddleAndBeyond) {
    struct Case {
        Type type;
        float start, end, value, expected;
    };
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
        EXPECT_NEAR(Easing::Ease(3, 7, 0, type), 3, 4.0f / 1024) << t;
        EXPECT_NEAR(Easing::Ease(3, 7, 1, type), 7, 4.0f / 1024) << t;
    }
    EXPECT_FLOAT_EQ(Easing::Ease(0, 1, 0, Type::easeInExpo), 1.0f / 1024);
    EXPECT_LT(Easing::Ease(0, 1, 0.999f, Type::easeInElastic), 1.01f);
    for (float v : {0.1f, 0.5f, 0.9f}) EXPECT_FLOAT_EQ(Easing::Ease(5, 5, v, Type::easeOutElastic), 5);
}

TEST(EasingTest, VectorAndRotationFormsClampTheirProgress) {
    const Engine::Vector3 end{1, 2, 3};
    EXPECT_EQ(Easing::Ease(Engine::Vector3::Zero(), end, 0.5f, Type::easeOutBack), end);
    const auto q = Easing::Ease(Engine::Quaternion::Identity(), Engine::Quaternion::Euler(0, 90, 0), 0.5f, Type::linear);
    EXPECT_NEAR(q.EulerAngles().y, 45, 1e-3);
    const auto two = Easing::Ease(Engine::Vector2{0, 0}, Engine::Vector2{10, 10}, 1.5f, Type::linear, Type::easeInQuad);
    EXPECT_FLOAT_EQ(two.x, 10);
    EXPECT_FLOAT_EQ(two.y, 22.5f);
}

TEST(EasingTest, AnglesAndPunch) {
    EXPECT_FLOAT_EQ(Easing::clerp(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Easing::clerp(10, 350, 0.5f), 0);
    EXPECT_FLOAT_EQ(Easing::clerp(10, 20, 0.5f), 15);
    EXPECT_EQ(Easing::punch(2, 0), 0);
    EXPECT_EQ(Easing::punch(2, 1), 0);
}

TEST(EasingTest, AnUnknownTypeThrowsWithItsNumber) {
    try {
        Easing::Ease(0, 1, 0.5f, static_cast<Type>(32));
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "No ease function defined for 32");
    }
    EXPECT_THROW(Easing::Ease(Engine::Vector3{}, Engine::Vector3{}, 0, static_cast<Type>(40)), std::exception);
}
