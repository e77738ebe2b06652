/*
 * Checks the scalar helpers, wrapping of values and angles, and damped movement towards a goal.
 * The damping tests run a loop of frames and feed value and velocity back into each call, since
 * the velocity carries the motion from one frame to the next. They bound the path as well as the
 * end point.
 */
#include <gtest/gtest.h>

#include "engine/math/Math.h"

namespace Engine {
namespace {

TEST(Math, ScalarHelpers) {
    // Zero counts as positive, so the sign is never 0.
    EXPECT_EQ(Math::Sign(0.0f), 1.0f);
    EXPECT_EQ(Math::Sign(-0.5f), -1.0f);
    EXPECT_EQ(Math::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Math::Lerp(2, 4, 1.5f), 4.0f);
    // Without clamping the factor runs past the end: 2 + 2 x 1.5 = 5.
    EXPECT_EQ(Math::LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_EQ(Math::InverseLerp(2, 4, 3), 0.5f);
    // Equal ends leave no range to divide by, and the result is 0.
    EXPECT_EQ(Math::InverseLerp(2, 2, 3), 0.0f);
    EXPECT_EQ(Math::MoveTowards(0, 10, 3), 3.0f);
    // A step longer than the way left stops on the target.
    EXPECT_EQ(Math::MoveTowards(0, -10, 30), -10.0f);
    EXPECT_EQ(Math::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_TRUE(Math::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Math::Approximately(1.0f, 1.001f));
}

TEST(Math, WrappingTable) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Negative input wraps upwards, so -1 repeats to 2. At t equal to the length, Repeat is back
    // at 0 while PingPong is at its peak of 3.
    const Case cases[] = {{0, 3, 0, 0}, {4, 3, 1, 2}, {-1, 3, 2, 1}, {7.5f, 3, 1.5f, 1.5f}, {3, 3, 0, 3}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Math::Repeat(c.t, c.length), c.repeat) << c.t;
        EXPECT_FLOAT_EQ(Math::PingPong(c.t, c.length), c.pingPong) << c.t;
    }
    struct Angles {
        float from, to, delta;
    };
    // Differences take the short way round: 0 to 190 is -170, and exactly half a turn stays +180.
    const Angles angles[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 190, -170}, {720, 30, 30}};
    for (const Angles& a : angles) EXPECT_FLOAT_EQ(Math::DeltaAngle(a.from, a.to), a.delta) << a.from << " " << a.to;
    // The short way from 350 to 10 is +20, and half of it gives 360. The result is not wrapped to
    // 0.
    EXPECT_FLOAT_EQ(Math::LerpAngle(350, 10, 0.5f), 360.0f);
}

TEST(Math, SmoothDampConvergesWithoutOvershoot) {
    float value = 0, velocity = 0;
    float previous = value;
    for (int frame = 0; frame < 300; ++frame) {
        value = Math::SmoothDamp(value, 10, velocity, 0.3f, 1 / 60.0f);
        EXPECT_LE(value, 10.0f);
        EXPECT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    // After about smoothTime it has covered most of the way.
    float v2 = 0, vel2 = 0;
    // 18 frames of 1/60 s make 0.3 s, the smoothing time.
    for (int frame = 0; frame < 18; ++frame) v2 = Math::SmoothDamp(v2, 10, vel2, 0.3f, 1 / 60.0f);
    EXPECT_GT(v2, 5.0f);
    EXPECT_LT(v2, 9.5f);
}

TEST(Math, SmoothDampSpeedLimitAndPause) {
    float value = 0, velocity = 0;
    for (int frame = 0; frame < 60; ++frame) value = Math::SmoothDamp(value, 100, velocity, 0.1f, 1 / 60.0f, 5.0f);
    EXPECT_LE(value, 5.0f + 1e-3f);  // one second at 5 units a second at most
    EXPECT_GT(value, 4.0f);

    // A paused frame changes nothing and leaves a finite velocity.
    float v = 3, vel = 2;
    EXPECT_EQ(Math::SmoothDamp(v, 10, vel, 0.5f, 0.0f), 3.0f);
    EXPECT_EQ(vel, 2.0f);
    // Already at the goal with no time passing, a velocity computed as distance over time would be
    // 0/0.
    float at = 10, atVel = 0;
    EXPECT_EQ(Math::SmoothDamp(at, 10, atVel, 0.5f, 0.0f), 10.0f);
    EXPECT_EQ(atVel, 0.0f);
}

TEST(Math, SmoothDampVector) {
    Vector3 p{0, 0, 0}, velocity;
    const Vector3 goal{3, -4, 0};
    for (int frame = 0; frame < 300; ++frame) {
        p = Math::SmoothDamp(p, goal, velocity, 0.25f, 1 / 60.0f);
        // The goal is 5 away from the start (3, 4, 5 triangle), so a greater length would mean
        // overshoot.
        EXPECT_LE((p - Vector3{}).Magnitude(), 5.0f + 1e-4f);
    }
    EXPECT_NEAR((p - goal).Magnitude(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace Engine
