/*
 * Checks curves built from keys with tangents, colour gradients and values that are constant,
 * random between two limits or read from curves. Expected numbers follow from the key values by
 * hand. Times outside the keys give the value of the nearest end.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/math/MinMaxCurve.h"

namespace Engine {
namespace {

TEST(Curve, EvaluatesKeysBetweenAndOutside) {
    // 0 -> 1 -> 0 with flat tangents at the ends and zero slope at the peak.
    const Curve hill{{0, 0, 0, 0}, {2, 0, 0, 0}, {1, 1, 0, 0}};  // unsorted on purpose
    struct Case {
        float t, value;
    };
    const Case cases[] = {{-1, 0},      {0, 0}, {0.5f, 0.5f}, {1, 1},
                          {1.5f, 0.5f}, {2, 0}, {5, 0},       {0.25f, 0.15625f}};  // Hermite: 3t^2 - 2t^3 at t = 0.25
    for (const Case& c : cases) EXPECT_NEAR(hill.Evaluate(c.t), c.value, 1e-6f) << c.t;

    const Curve line = Curve::Linear(1, 10, 3, 20);
    // The slope is (20 - 10) / (3 - 1) = 5, so the curve must stay on a straight line between its
    // keys.
    for (float t : {1.0f, 1.3f, 2.0f, 2.9f, 3.0f}) EXPECT_NEAR(line.Evaluate(t), 10 + (t - 1) * 5, 1e-5f) << t;
    EXPECT_EQ(line.Evaluate(0), 10.0f);
    EXPECT_EQ(line.Evaluate(4), 20.0f);

    const Curve flat = Curve::Constant(0, 1, 7);
    EXPECT_EQ(flat.Evaluate(0.4f), 7.0f);
    // A curve without keys gives 0, and one with a single key gives that key's value at any time.
    EXPECT_EQ(Curve{}.Evaluate(1), 0.0f);
    const Curve single{Keyframe{3, 4, 0, 0}};
    EXPECT_EQ(single.Evaluate(-10), 4.0f);
}

TEST(Curve, TangentsAndSteps) {
    // Tangents are slopes: a steep out tangent bulges the segment upwards.
    const Curve bulge{{0, 0, 0, 4}, {1, 1, 0, 0}};
    // The slope of 4 lifts the value at 0.25 from 0.15625 to about 0.72, well above the bound.
    EXPECT_GT(bulge.Evaluate(0.25f), 0.25f + 0.2f);
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent holds the left value up to the next key, and exactly at that key the new
    // value applies.
    const Curve step{{0, 1, 0, inf}, {1, 2, 0, 0}};
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1), 2.0f);

    Curve added;
    added.AddKey({2, 2, 0, 0});
    // AddKey returns the index the key ends up at: time 1 sorts before time 2, so 0.
    EXPECT_EQ(added.AddKey({1, 1, 0, 0}), 0);
    EXPECT_EQ(added.Keys().front().time, 1.0f);
}

TEST(Gradient, InterpolatesColourAndAlphaApart) {
    // Colour runs over 0 to 1 but alpha just over 0 to 0.5. At 0.25 the colour is a quarter of the
    // way to blue and alpha is already half gone.
    const Gradient g({{Color::Red(), 0}, {Color::Blue(), 1}}, {{1, 0}, {0, 0.5f}});
    const Color mid = g.Evaluate(0.25f);
    EXPECT_FLOAT_EQ(mid.r, 0.75f);
    EXPECT_FLOAT_EQ(mid.b, 0.25f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    EXPECT_EQ(g.Evaluate(0.75f).a, 0.0f);  // past the last alpha key
    EXPECT_EQ(g.Evaluate(-1), Color(1, 0, 0, 1));
    EXPECT_EQ(Gradient{}.Evaluate(0.3f), Color::White());
}

TEST(MinMaxCurve, Modes) {
    EXPECT_EQ(MinMaxCurve(3).Evaluate(0.7f, 0.9f), 3.0f);
    // The second argument picks the point between the limits: 2 + 4 x 0.25 = 3. The time has no
    // effect here.
    EXPECT_EQ(MinMaxCurve::Between(2, 6).Evaluate(0.7f, 0.25f), 3.0f);
    const MinMaxCurve curve = MinMaxCurve::FromCurve(2, Curve::Linear(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f, 0.9f), 1.0f);
    // At time 0.5 the curves give 0 and 0.5 x 10 = 5, and a blend of 0.5 lands on 2.5.
    const MinMaxCurve two = MinMaxCurve::BetweenCurves(10, Curve::Constant(0, 1, 0), Curve::Linear(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(two.Evaluate(0.5f, 0.5f), 2.5f);
    EXPECT_FLOAT_EQ(two.Evaluate(1, 1), 10.0f);
}

}  // namespace
}  // namespace Engine
