/*
 * Checks splines against values worked out by hand: length, position at a length-normalised time,
 * steps measured in a straight line, and the event raised by edits. At and Circle build straight
 * lines and closed circles, whose lengths and chords are known in advance. The container fixture
 * repeats some of these queries through a node's transform, in a world reset before and after the
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/spline/SplineAxisComponent.h"
#include "engine/spline/SplineContainer.h"

using namespace Engine;

namespace {

SplineKnot At(float x, float y, float z) { return {{x, y, z}, {}, {}, Quaternion::Identity()}; }

// A circle of radius r in the XZ plane from four Bezier knots.
Spline Circle(float r) {
    // A handle of 0.5522847 times the radius makes a cubic Bezier follow a quarter circle closely.
    // Handles are offsets from their knot: for r = 2 the first knot, at (2, 0, 0), leaves towards
    // (2, 0, 1.1046).
    const float k = 0.5522847f * r;
    std::vector<SplineKnot> knots = {
        {{r, 0, 0}, {0, 0, -k}, {0, 0, k}, {}},
        {{0, 0, r}, {k, 0, 0}, {-k, 0, 0}, {}},
        {{-r, 0, 0}, {0, 0, k}, {0, 0, -k}, {}},
        {{0, 0, -r}, {-k, 0, 0}, {k, 0, 0}, {}},
    };
    // Closing the spline adds the fourth arc, from (0, 0, -r) back to the first knot; left open,
    // it would be three quarters of a circle.
    return Spline(SplineType::Bezier, knots, true);
}

}  // namespace

TEST(Spline, StraightCatmullRomHasExactLengthAndLengthNormalisedTime) {
    // The curve's speed varies near the open ends; the time must still follow length.
    Spline s(SplineType::CatmullRom, {At(0, 0, 0), At(5, 0, 0), At(10, 0, 0)});
    EXPECT_NEAR(s.Length(), 10.0f, 1e-3f);
    EXPECT_NEAR(s.EvaluatePosition(0.5f).x, 5.0f, 1e-2f);
    // 5% of length 10 is x = 0.5. So near an open end, a time that followed the raw curve
    // parameter would show.
    EXPECT_NEAR(s.EvaluatePosition(0.05f).x, 0.5f, 1e-2f);
    EXPECT_NEAR(s.EvaluatePosition(1).x, 10.0f, 1e-5f);
    const Vector3 tangent = s.EvaluateTangent(0.5f).Normalized();
    EXPECT_NEAR(tangent.x, 1.0f, 1e-4f);
    EXPECT_NEAR(s.EvaluateUp(0.3f).y, 1.0f, 1e-5f);
}

TEST(Spline, BezierCircleLengthAndClosure) {
    const Spline s = Circle(2);
    // 2 * pi * r with r = 2, about 12.566; the tolerance also covers the Bezier arcs being only
    // nearly circular.
    EXPECT_NEAR(s.Length(), 2 * 3.14159265f * 2, 0.01f);
    const Vector3 start = s.EvaluatePosition(0), end = s.EvaluatePosition(1);
    EXPECT_NEAR((start - end).Magnitude(), 0.0f, 1e-4f);
    // A quarter of the length is a quarter of the way round.
    const Vector3 quarter = s.EvaluatePosition(0.25f);
    EXPECT_NEAR(quarter.x, 0.0f, 0.01f);
    EXPECT_NEAR(quarter.z, 2.0f, 0.01f);
}

TEST(Spline, LinearDistanceSteppingOnKnownCurves) {
    Spline line(SplineType::CatmullRom, {At(0, 0, 0), At(4, 0, 0), At(8, 0, 0)});
    float t = 0;
    // Time 0.25 on a line of length 8 is x = 2; two units on is x = 4, time 0.5. A negative
    // distance steps back the same way.
    line.GetPointAtLinearDistance(0.25f, 2.0f, t);
    EXPECT_NEAR(t, 0.5f, 1e-3f);
    line.GetPointAtLinearDistance(0.5f, -2.0f, t);
    EXPECT_NEAR(t, 0.25f, 1e-3f);
    // Past the end: the end time.
    const Vector3 end = line.GetPointAtLinearDistance(0.9f, 5.0f, t);
    EXPECT_FLOAT_EQ(t, 1.0f);
    EXPECT_NEAR(end.x, 8.0f, 1e-4f);

    // On a circle the chord for a quarter turn is r * sqrt(2).
    const Spline circle = Circle(1);
    // The chord is 1.414 but its arc is 1.571, so a step measured along the curve would stop at
    // time 0.225 instead.
    circle.GetPointAtLinearDistance(0, std::sqrt(2.0f), t);
    EXPECT_NEAR(t, 0.25f, 2e-3f);
    // Stepping by chords walks evenly round.
    float at = 0;
    int steps = 0;
    // The result of each step is the start of the next. The limit of 100 ends the loop if a step
    // makes no progress.
    while (at < 1 && steps < 100) {
        circle.GetPointAtLinearDistance(at, std::sqrt(2.0f), at);
        ++steps;
    }
    EXPECT_EQ(steps, 4);
}

TEST(Spline, EditsRaiseTheChangeEvent) {
    Spline s(SplineType::CatmullRom, {At(0, 0, 0), At(1, 0, 0)});
    const Spline* changed = nullptr;
    int knot = -2;
    SplineModification what{};
    // The event is shared by all splines, so the handler is told which one changed. It captures
    // locals by reference, so the subscription must not outlive them.
    auto sub = Spline::Changed().SubscribeScoped([&](const Spline& sp, int k, SplineModification m) {
        changed = &sp;
        knot = k;
        what = m;
    });
    s.Add(At(2, 0, 0));
    EXPECT_EQ(changed, &s);
    EXPECT_EQ(knot, 2);
    EXPECT_EQ(what, SplineModification::KnotInserted);
    EXPECT_NEAR(s.Length(), 2.0f, 1e-3f);  // the cached length follows the edit
    s.SetKnot(0, At(-1, 0, 0));
    EXPECT_EQ(knot, 0);
    EXPECT_EQ(what, SplineModification::KnotModified);
    // The knots are now at x = -1, 1 and 2, so replacing a knot must also refresh the cached
    // length.
    EXPECT_NEAR(s.Length(), 3.0f, 1e-3f);
}

TEST(Spline, DegenerateSplinesStayFinite) {
    Spline empty;
    EXPECT_EQ(empty.Length(), 0.0f);
    EXPECT_EQ(empty.EvaluatePosition(0.5f), Vector3::Zero());
    // Two knots at one point give a length of zero, which normalising time by length must not
    // divide by.
    Spline point(SplineType::CatmullRom, {At(1, 2, 3), At(1, 2, 3)});
    EXPECT_EQ(point.Length(), 0.0f);
    const Vector3 p = point.EvaluatePosition(0.5f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    float t = -1;
    point.GetPointAtLinearDistance(0, 1.0f, t);
    // No point is a unit away, so the step runs out at the end time.
    EXPECT_FLOAT_EQ(t, 1.0f);
}

class SplineContainerTest : public ::testing::Test {
protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }
};

TEST_F(SplineContainerTest, EvaluatesThroughTheContainerTransform) {
    SceneObject& o = World::Current().CreateObject("Splines");
    o.Node().SetPosition({10, 0, 0});
    o.Node().SetLocalScale({2, 2, 2});
    o.Node().SetRotation(Quaternion::Euler(0, 90, 0));
    auto* c = o.AddComponent<SplineContainer>();
    c->AddSpline(Spline(SplineType::CatmullRom, {At(0, 0, 0), At(0, 0, 5)}));
    EXPECT_NEAR(c->CalculateLength(0), 10.0f, 1e-3f);
    // The local end (0, 0, 5) is scaled to (0, 0, 10), turned to (10, 0, 0), then moved by 10 to x
    // = 20.
    const Vector3 end = c->EvaluatePosition(0, 1);  // local +z turned to world +x, doubled
    EXPECT_NEAR(end.x, 20.0f, 1e-3f);
    EXPECT_NEAR(end.z, 0.0f, 1e-3f);
    float t = 0;
    c->GetPointAtLinearDistance(0, 0, 5.0f, t);  // 5 world units is half of the world length
    EXPECT_NEAR(t, 0.5f, 1e-3f);
    Vector3 p, tan, up;
    // The container holds one spline, so index 3 is reported as a failure through the return
    // value.
    EXPECT_FALSE(c->Evaluate(3, 0, p, tan, up));
}

TEST(SplineAxis, VectorsAndOpposites) {
    using A = SplineAxisComponent::AlignAxis;
    EXPECT_EQ(SplineAxisComponent::AxisVector(A::NegativeYAxis), Vector3::Down());
    EXPECT_EQ(SplineAxisComponent::Opposite(A::ZAxis), A::NegativeZAxis);
    EXPECT_EQ(SplineAxisComponent::Opposite(A::NegativeXAxis), A::XAxis);
}
