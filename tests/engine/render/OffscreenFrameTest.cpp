#include <gtest/gtest.h>

#include <filesystem>

#include "OffscreenTest.h"
#include "engine/core/Application.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

using namespace Engine;
using namespace RenderTest;

namespace {
const Color SKY{0.4f, 0.6f, 0.9f, 1};

// A lit box field under a sky-coloured fog.
class OffscreenFrameTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        if (HasFatalFailure()) return;
        Camera& cam = MakeCamera({0, 6, -12}, {0, 1, 0});
        cam.Background = SKY;
        RenderSettings::SetFog(true);
        RenderSettings::SetFogColor(SKY);
        RenderSettings::SetFogStartDistance(30);
        RenderSettings::SetFogEndDistance(80);
        RenderSettings::SetAmbientLight({0.2f, 0.2f, 0.2f, 1});
        auto& sun = World::Current().CreateObject("Sun");
        sun.Node().SetEulerAngles({50, 30, 0});
        sun.AddComponent<Light>()->Intensity = 1;
        // A ground plane and an orange box in the middle of the view.
        MakeMeshObject(MeshBuilder::Plane(400, 400), MakeMaterial({0.3f, 0.5f, 0.2f, 1}), {0, 0, 0});
        MakeMeshObject(MeshBuilder::Box({4, 4, 4}), MakeMaterial({1, 0.5f, 0.1f, 1}), {0, 2, 0});
    }

    Color32 Pixel(const std::vector<Color32>& p, int x, int y) const { return p[static_cast<size_t>(y) * WIDTH + x]; }
};

bool Near(Color32 a, Color32 b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
int Distance(Color32 a, Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
}  // namespace

TEST_F(OffscreenFrameTest, LitSceneWithFogShowsSkyAtTheTopAndLitGeometryInTheMiddle) {
    World::Current().Step(1.0f / 60);
    std::vector<Color32> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
    ASSERT_EQ(w, WIDTH);
    ASSERT_EQ(h, HEIGHT);
    // Rows are bottom to top: the last row is the top of the picture.
    const Color32 sky(SKY);
    EXPECT_TRUE(Near(Pixel(pixels, WIDTH / 2, HEIGHT - 2), sky));
    const Color32 middle = Pixel(pixels, WIDTH / 2, HEIGHT / 2);
    EXPECT_FALSE(Near(middle, sky, 30));
    // The box is orange: lit red above green above blue.
    EXPECT_GT(middle.r, middle.g);
    EXPECT_GT(middle.g, middle.b);
    EXPECT_GT(middle.r, 0.2f * 255 + 10);  // more than the ambient alone
    // Far ground, just below the horizon, has faded toward the fog colour; near ground has not.
    int horizon = 0;
    while (horizon < HEIGHT && !Near(Pixel(pixels, 4, horizon), sky, 12)) ++horizon;
    ASSERT_GT(horizon, HEIGHT / 2);
    ASSERT_LT(horizon, HEIGHT - 2);
    EXPECT_LT(Distance(Pixel(pixels, 4, horizon - 3), sky), Distance(Pixel(pixels, 4, 0), sky) / 2);
    // The plane and the box, and both again into the sun's depth map.
    EXPECT_EQ(RenderCounters::LastFrame().drawCalls, 4);

    // The PNG is the same picture, top row first.
    const std::string path = (std::filesystem::temp_directory_path() / "brakmor_render_test.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    int pw = 0, ph = 0, channels = 0;
    unsigned char* png = stbi_load(path.c_str(), &pw, &ph, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(pw, WIDTH);
    EXPECT_EQ(ph, HEIGHT);
    const auto at = [&](int x, int yFromTop) {
        const unsigned char* p = png + (static_cast<size_t>(yFromTop) * WIDTH + x) * 4;
        return Color32{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(Near(at(WIDTH / 2, 1), sky));
    EXPECT_TRUE(Near(at(WIDTH / 2, HEIGHT / 2), middle, 2));
    stbi_image_free(png);
    std::filesystem::remove(path);
}

TEST_F(OffscreenFrameTest, HalfRenderScaleStillFillsTheWindowAndTheCanvasDrawsOnTop) {
    QualitySettings::SetRenderScale(0.5f);
    CanvasDrawState state;
    renderer->Canvas().AddRect({0, 0, 40, 30}, {255, 0, 255, 255}, state);
    World::Current().Step(1.0f / 60);
    std::vector<Color32> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
    EXPECT_TRUE(Near(Pixel(pixels, WIDTH / 2, HEIGHT - 2), Color32(SKY)));
    EXPECT_GT(Pixel(pixels, WIDTH / 2, HEIGHT / 2).r, Pixel(pixels, WIDTH / 2, HEIGHT / 2).b);
    EXPECT_TRUE(Near(Pixel(pixels, 10, 10), {255, 0, 255, 255}, 1));
    EXPECT_FALSE(Near(Pixel(pixels, 50, 10), {255, 0, 255, 255}, 30));
}

TEST_F(OffscreenFrameTest, UnlitIgnoresTheLightAndTransparentBlendsOverWhatIsBehind) {
    World::Reset();
    RenderSettings::ResetToDefaults();
    RenderSettings::SetAmbientLight(Color::Black());
    auto backend = CreateRenderBackend("gles3");
    ASSERT_NE(backend, nullptr);
    renderer = &World::Current().System<Renderer>();
    renderer->SetBackend(std::move(backend));
    Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    cam.Background = Color::Black();
    // No sun and no ambient: a lit surface is black, an unlit one shows its colour as it is.
    MakeMeshObject(MeshBuilder::Box({2, 2, 2}), MakeMaterial(Color::White()), {-3, 0, 0});
    auto unlit = MakeMaterial({0, 0, 1, 1});
    unlit->lit = false;
    MakeMeshObject(MeshBuilder::Box({2, 2, 2}), unlit, {3, 0, 0});
    // Half-transparent red in front of the unlit box, drawn after it whatever the order here.
    auto glass = MakeMaterial({1, 0, 0, 0.5f}, true);
    glass->lit = false;
    MakeMeshObject(MeshBuilder::Box({1, 1, 0.1f}), glass, {3, 0, -2});
    World::Current().Step(1.0f / 60);
    std::vector<Color32> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
    const Vector3 left = cam.WorldToScreenPoint({-3, 0, -1});
    const Vector3 right = cam.WorldToScreenPoint({3, 0.8f, -1});
    const Vector3 glassCentre = cam.WorldToScreenPoint({3, 0, -2.05f});
    EXPECT_TRUE(Near(Pixel(pixels, static_cast<int>(left.x), static_cast<int>(left.y)), {0, 0, 0, 255}, 2));
    EXPECT_TRUE(Near(Pixel(pixels, static_cast<int>(right.x), static_cast<int>(right.y)), {0, 0, 255, 255}, 2));
    EXPECT_TRUE(
        Near(Pixel(pixels, static_cast<int>(glassCentre.x), static_cast<int>(glassCentre.y)), {128, 0, 128, 255}, 3));
}
