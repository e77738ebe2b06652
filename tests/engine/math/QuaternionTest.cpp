#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"

namespace Engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Same rotation, either sign.
void ExpectSameRotation(Quaternion a, Quaternion b) { EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, 1e-5f); }

TEST(Quaternion, EulerRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0},    {30, 0, 0},      {0, 45, 0},     {0, 0, 60},     {10, 20, 30},
                             {80, 170, 5}, {300, 200, 100}, {45, 315, 270}, {89.9f, 10, 0}, {270, 90, 0}};
    for (const Vector3 e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
        const Quaternion q = Quaternion::Euler(e);
        // Angles can come back in another equivalent form; the rotation must not change.
        ExpectSameRotation(Quaternion::Euler(q.EulerAngles()), q);
        const Vector3 back = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // Away from gimbal lock the angles themselves survive.
    ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
    ExpectNear(Quaternion::Euler(-10, -20, -30).EulerAngles(), {350, 340, 330}, 1e-3f);
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    const Quaternion q = Quaternion::Euler(90, 90, 0);
    // X first turns forward to down, then Y leaves down alone.
    ExpectNear(q * Vector3::Forward(), Vector3::Down());
    // Yaw 90 turns forward to right (left-handed, Y up).
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    const Quaternion z = Quaternion::Euler(0, 0, 90), x = Quaternion::Euler(30, 0, 0), y = Quaternion::Euler(0, 40, 0);
    ExpectSameRotation(Quaternion::Euler(30, 40, 90), y * x * z);
}

TEST(Quaternion, LookRotation) {
    const Vector3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {1, 2, 3}, {-4, 0.5f, 2}, {0, -1, 0.001f}};
    for (const Vector3 d : directions) {
        SCOPED_TRACE(testing::Message() << d.x << " " << d.y << " " << d.z);
        const Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::Forward(), d.Normalized());
        // Up stays in the vertical plane of the forward direction, and upright.
        const Vector3 up = q * Vector3::Up();
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(Vector3::Up(), d).Normalized()), 0.0f, 1e-4f);
        EXPECT_GE(up.y, -1e-4f);
    }
    // Straight up along the up vector still gives a valid rotation looking up.
    ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST(Quaternion, InverseAndAngle) {
    const Quaternion q = Quaternion::Euler(25, 70, -15);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::Identity());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(50, {1, 1, 0})), 50.0f, 1e-3f);
    ExpectSameRotation(Quaternion::FromToRotation({1, 0, 0}, {0, 0, 1}), Quaternion::AngleAxis(-90, Vector3::Up()));
}

}  // namespace
}  // namespace Engine
