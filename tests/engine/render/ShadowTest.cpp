// The sun's shadow drawn on Mesa's software rasteriser, checked pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "OffscreenTest.h"
#include "engine/render/Light.h"

using namespace Engine;
using namespace RenderTest;

namespace {
class ShadowTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        if (HasFatalFailure()) return;
        RenderSettings::SetAmbientLight({0.25f, 0.25f, 0.25f, 1});
        auto& sunObject = World::Current().CreateObject("Sun");
        // 45 degrees up, shining towards +z: a 2 m box throws a 2 m shadow behind it.
        sunObject.Node().SetEulerAngles({45, 0, 0});
        sun = sunObject.AddComponent<Light>();
        QualitySettings::SetShadowDistance(40);
        QualitySettings::SetShadowResolution(2048);
        plane = &MakeMeshObject(MeshBuilder::Plane(400, 400), MakeMaterial({0.6f, 0.6f, 0.6f, 1}), {0, 0, 0});
        box = &MakeMeshObject(MeshBuilder::Box({2, 2, 2}), MakeMaterial({0.8f, 0.4f, 0.2f, 1}), {0, 1, 0});
    }

    Light* sun = nullptr;
    MeshRenderer* plane = nullptr;
    MeshRenderer* box = nullptr;
};

int Sum(Color32 c) { return c.r + c.g + c.b; }
int Difference(Color32 a, Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Where a pixel's ray meets the ground, when it meets the ground before the box.
std::optional<Vector3> GroundPoint(const Camera& camera, int x, int y, const Bounds& boxBounds) {
    const Ray ray = camera.ScreenPointToRay({x + 0.5f, y + 0.5f});
    if (ray.direction.y >= 0) return std::nullopt;
    const float toGround = -ray.origin.y / ray.direction.y;
    if (const auto hit = boxBounds.IntersectRay(ray.origin, ray.direction); hit && *hit < toGround) return std::nullopt;
    return ray.GetPoint(toGround);
}
}  // namespace

TEST_F(ShadowTest, ABoxDarkensThePlaneWhereItsShadowFallsAndNowhereElse) {
    ASSERT_NEAR(sun->Direction().y, -0.7071f, 1e-3f);
    ASSERT_NEAR(sun->Direction().z, 0.7071f, 1e-3f);
    const Camera& camera = MakeCamera({9, 9, -3}, {0, 0, 1.5f});
    QualitySettings::SetShadowDistance(0);
    const std::vector<Color32> unshadowed = Frame();
    QualitySettings::SetShadowDistance(40);
    const std::vector<Color32> shadowed = Frame();

    // The footprint of the box and its shadow: x in [-1, 1], z in [-1, 3].
    const Bounds boxBounds({0, 1, 0}, {2, 2, 2});
    const float margin = 0.2f;  // filtering and bias soften the edge by a little
    int inside = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            const size_t i = static_cast<size_t>(y) * WIDTH + x;
            const int change = Difference(shadowed[i], unshadowed[i]);
            const std::optional<Vector3> g = GroundPoint(camera, x, y, boxBounds);
            if (!g) {
                EXPECT_EQ(change, 0) << "the box itself changed at pixel " << x << ", " << y;
                continue;
            }
            const bool near = std::abs(g->x) < 1 + margin && g->z > -1 - margin && g->z < 3 + margin;
            const bool deep = std::abs(g->x) < 1 - margin && g->z > 1 + margin && g->z < 3 - margin;
            if (!near) {
                EXPECT_EQ(change, 0) << "ground at (" << g->x << ", " << g->z << ") changed";
            }
            if (deep) {
                ++inside;
                EXPECT_LT(Sum(shadowed[i]), Sum(unshadowed[i]) * 0.75) << "ground at (" << g->x << ", " << g->z << ")";
            }
        }
    EXPECT_GT(inside, 200) << "the shadow is in view";
}

// Every way of having no shadow draws the same bytes; the last case still runs the shadow
// pass with the plane casting onto itself, so any acne would show.
TEST_F(ShadowTest, NoShadowIsThePictureWithoutShadowsByteForByte) {
    MakeCamera({9, 9, -3}, {0, 0, 1.5f});
    QualitySettings::SetShadowDistance(0);
    const std::vector<Color32> reference = Frame();
    EXPECT_NE(reference, (QualitySettings::SetShadowDistance(40), Frame())) << "the box casts a shadow";
    struct Case {
        const char* name;
        float distance;
        bool lightCasts, boxCasts, planeReceives;
        int64_t draws;
    } cases[] = {
        {"shadow distance 0", 0, true, true, true, 2},
        {"the light casts no shadow", 40, false, true, true, 2},
        {"the plane receives none", 40, true, true, false, 2},
        {"only the plane casts", 40, true, false, true, 3},
    };
    for (const Case& c : cases) {
        QualitySettings::SetShadowDistance(c.distance);
        sun->CastShadows = c.lightCasts;
        box->CastShadows = c.boxCasts;
        plane->ReceiveShadows = c.planeReceives;
        box->ReceiveShadows = c.planeReceives;
        EXPECT_TRUE(Frame() == reference) << c.name;
        EXPECT_EQ(RenderCounters::LastFrame().drawCalls, c.draws) << c.name;
    }
}

// Looking straight down with an orthographic camera, a one-pixel move shifts the picture by
// exactly one pixel; the shadow map's texels are larger, so its edges must shift with it.
TEST_F(ShadowTest, ACameraMovedByLessThanATexelLeavesShadowEdgesWhereTheyWere) {
    QualitySettings::SetShadowResolution(256);
    QualitySettings::SetShadowDistance(30);
    sun->Node().SetEulerAngles({50, 20, 0});
    // Raised off the ground, so every shadow edge is cast by an edge of the box; where a box
    // stands on the ground the edge at its foot is a matter of bias, not of the map's texels.
    box->Node().SetPosition({0, 3, 0});
    Camera& camera = MakeCamera({0.013f, 20, 1.021f}, {0.013f, 0, 1.021f});
    camera.Node().SetEulerAngles({90, 0, 0});
    camera.Orthographic = true;
    camera.OrthographicSize = 8;
    const float pixel = 2 * camera.OrthographicSize / HEIGHT;
    const std::vector<Color32> before = Frame();
    camera.Node().SetPosition(camera.Node().Position() + Vector3{pixel, 0, 0});
    const std::vector<Color32> after = Frame();
    int shadowPixels = 0, moved = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x + 1 < WIDTH; ++x) {
            const Color32 a = before[static_cast<size_t>(y) * WIDTH + x + 1];
            const Color32 b = after[static_cast<size_t>(y) * WIDTH + x];
            if (Sum(a) < 3 * 110) ++shadowPixels;
            if (Difference(a, b) > 6) ++moved;
        }
    EXPECT_GT(shadowPixels, 100) << "the shadow is in view";
    EXPECT_EQ(moved, 0);
}
