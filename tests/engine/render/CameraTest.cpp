/*
 * Checks how a camera maps between world points, screen pixels and rays, and which camera counts
 * as the main one. The projection tests place a camera on an 800 by 600 screen, project known
 * points and compare the result with worked pixels or with the way back. A screen point carries
 * its forward distance in z, which ScreenToWorldPoint needs to undo the projection. Each test
 * starts from a reset world, so the main camera test begins with none.
 */
#include <gtest/gtest.h>

#include "SceneHelpers.h"
#include "engine/core/Application.h"

using namespace Engine;
using namespace RenderTest;

namespace {
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        Application::SetScreenSize(800, 600);
    }
    void TearDown() override { ResetAll(); }
};

// Compares each component on its own, so a failure names the axis that is off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(CameraTest, WorldToScreenAndBackReturnsTheSamePoint) {
    Camera& cam = MakeCamera({3, 20, -15}, {0, 0, 0});
    const Vector3 points[] = {{0, 0, 0}, {5, 1, 2}, {-7, 3, 10}, {0.5f, -2, -4}};
    for (bool ortho : {false, true}) {
        cam.Orthographic = ortho;
        for (Vector3 p : points) {
            const Vector3 s = cam.WorldToScreenPoint(p);
            // The depth must be positive, or the point would lie behind the camera and the way
            // back would prove little.
            EXPECT_GT(s.z, 0);
            ExpectNear(cam.ScreenToWorldPoint(s), p);
        }
    }
}

TEST_F(CameraTest, ScreenCentreIsTheLookAtPointAndDepthIsTheForwardDistance) {
    Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    // Half of 800 by 600 is (400, 300), and the camera stands 10 in front of the point.
    ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {400, 300, 10});
    // Right and up on screen are +x and +y in this frame.
    const Vector3 s = cam.WorldToScreenPoint({1, 1, 0});
    EXPECT_GT(s.x, 400);
    EXPECT_GT(s.y, 300);
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 10});
    EXPECT_LT(cam.WorldToScreenPoint({0, 0, -5}).z, 0);
    EXPECT_LT(cam.WorldToScreenPoint({3, 1, -0.5f}).z, 0);
    EXPECT_GT(cam.WorldToScreenPoint({3, 1, 0.5f}).z, 0);
}

TEST_F(CameraTest, ScreenPointRayPassesThroughTheWorldPointShownThere) {
    Camera& cam = MakeCamera({10, 30, -20}, {0, 0, 0});
    const Vector3 target{4, 0, 6};
    const Vector3 s = cam.WorldToScreenPoint(target);
    // Only x and y go in; the depth is lost, so the answer is a ray and not a point.
    const Ray ray = cam.ScreenPointToRay({s.x, s.y});
    EXPECT_NEAR(ray.direction.Magnitude(), 1, 1e-4f);
    // The target lies on the ray.
    const float t = Vector3::Dot(target - ray.origin, ray.direction);
    // The direction has length 1, so the dot product is the distance along the ray to the point
    // nearest the target. That point is the target only if the ray passes through it.
    ExpectNear(ray.GetPoint(t), target, 1e-2f);
    // The ray starts on the near plane. Off the centre that is slightly more than NearClip from
    // the camera, hence the wider tolerance.
    EXPECT_NEAR(Vector3::Distance(ray.origin, cam.Node().Position()), cam.NearClip, 0.05f);
}

TEST_F(CameraTest, ViewportRectMapsScreenPointsIntoItsPart) {
    Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    // The right half, in fractions of the screen: x starts at 0.5 * 800 = 400 and is 400 wide, so
    // the view's centre moves to 400 + 200 = 600.
    cam.Viewport = Rect(0.5f, 0, 0.5f, 1);
    EXPECT_EQ(cam.PixelRect(), Rect(400, 0, 400, 600));
    ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {600, 300, 10});
    EXPECT_NEAR(cam.Aspect(), 400.0f / 600.0f, 1e-5f);
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneElseTheFirstEnabledAndCountsOnlyEnabled) {
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::EnabledCount(), 0);
    // Made first but untagged, so taking simply the oldest camera would fail the check below.
    Camera& first = MakeCamera({0, 0, 0}, {0, 0, 1}, "Untagged");
    Camera& tagged = MakeCamera({0, 0, 0}, {0, 0, 1}, "MainCamera");
    EXPECT_EQ(Camera::Main(), &tagged);
    EXPECT_EQ(Camera::EnabledCount(), 2);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &first);
    EXPECT_EQ(Camera::EnabledCount(), 1);
    // Switching off the owner counts like disabling the component: the camera is neither main nor
    // counted.
    first.Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::EnabledCount(), 0);
}
