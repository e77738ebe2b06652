/*
 * Draws one small scene through the GLES 3 backend into a hidden window and judges the outline,
 * the canvas mesh and the cutout by pixels read back. The window is opened once for the suite,
 * while SetUp builds world, camera, box, outline and canvas afresh for each test. A test changes a
 * setting if it needs to, calls Frame to step the world and fetch the picture, and then looks at
 * chosen pixels. Pixel rows count from the bottom, as the canvas positions do.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Gles3OutlinePass.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiEventSystem.h"
#include "framework/Shaders/JumpFloodOutlineRenderer.h"
#include "framework/UI/CanvasMesh.h"
#include "framework/UI/CutoutMaskUI.h"

namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Vector2;
using Engine::Vector3;

constexpr int WIDTH = 320, HEIGHT = 240;
const Color BACKGROUND{0.1f, 0.1f, 0.1f, 1};

// Alpha is not compared; the tolerance applies to each colour channel by itself.
bool Near(Color32 a, Color32 b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

void ResetAll() {
    Engine::World::Reset();
    Engine::RenderSettings::ResetToDefaults();
    Engine::QualitySettings::ResetToDefaults();
}

// A green box outlined in red in the middle; in the bottom corners a blue canvas mesh and a
// yellow cutout around a hole.
class OutlineAndCanvasDrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The last argument 0 keeps a driver already set in the environment, so a run can choose
        // another one from outside.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::WindowSettings s;
        s.width = WIDTH;
        s.height = HEIGHT;
        s.hidden = true;
        s.vsync = 0;
        window = Engine::Window::Open(s).release();
    }
    static void TearDownTestSuite() {
        // The world and its renderer go first, while the window they draw into still exists.
        ResetAll();
        delete window;
        window = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(window, nullptr) << "no offscreen GLES context";
        ResetAll();
        window->RefreshSize();
        auto& world = Engine::World::Current();
        renderer = &world.System<Engine::Renderer>();
        // The backend is chosen again for each test, because ResetAll has just reset the world
        // that holds the renderer.
        renderer->SetBackend(Engine::CreateRenderBackend("gles3"));
        world.System<Engine::UiEventSystem>();

        auto& cam = world.CreateObject("Camera");
        cam.SetTag("MainCamera");
        cam.Node().SetPosition({0, 0, -10});
        cam.Node().LookAt({0, 0, 0});
        cam.AddComponent<Engine::Camera>()->Background = BACKGROUND;

        auto& box = world.CreateObject("Target");
        box.AddComponent<Engine::MeshFilter>()->SharedMesh = Engine::MeshBuilder::Box({2, 2, 2});
        auto* boxRenderer = box.AddComponent<Engine::MeshRenderer>();
        auto green = std::make_shared<Engine::Material>();
        green->color = {0, 1, 0, 1};
        // Without light and fog the box comes out as plain green, which the pixel checks compare
        // against directly.
        green->lit = false;
        green->fog = false;
        boxRenderer->SetSharedMaterial(green);
        outline = world.CreateObject("Outline").AddComponent<JumpFloodOutlineRenderer>();
        outline->outlineColor = {1, 0, 0, 1};
        outline->renderers = {boxRenderer};

        auto& canvasObject = world.CreateObject("Canvas");
        canvas = canvasObject.AddComponent<Engine::Canvas>();
        // Blue box mesh centred on pixel (50, 40).
        auto* mesh = Rect("Model", {-110, -80}, {60, 60}).Owner().AddComponent<KorVane::UI::CanvasMesh>();
        mesh->Mesh = Engine::MeshBuilder::Box({1, 1, 1});
        mesh->SetColor({0, 0, 1, 1});
        // A hole of 80 x 60 centred on pixel (270, 40) in a yellow cutout of 120 x 100.
        auto& hole = Rect("Hole", {110, -80}, {80, 60});
        hole.Owner().AddComponent<Engine::Image>();
        hole.Owner().AddComponent<Engine::Mask>()->ShowMaskGraphic = false;
        // As a child of the hole the cutout falls under the hole's mask, and it sits centred on
        // it. The Image only gives the mask its shape; with ShowMaskGraphic off it is not drawn
        // itself.
        auto* cutout = Rect("Cutout", {0, 0}, {120, 100}, &hole).Owner().AddComponent<KorVane::UI::CutoutMaskUI>();
        cutout->SetColor({1, 1, 0, 1});
    }
    void TearDown() override {
        // The override outlives the world, so it is taken back here, where it also happens after a
        // failed assertion.
        Engine::Gles3OutlinePass::OverrideSupport(std::nullopt);
        ResetAll();
    }

    // Positions are offsets from the centre of the parent, which is the canvas unless one is
    // given: (-110, -80) on 320 x 240 is pixel (160 - 110, 120 - 80) = (50, 40).
    Engine::LayoutRect& Rect(const char* name, Vector2 position, Vector2 size, Engine::Component* parent = nullptr) {
        auto& o = Engine::World::Current().CreateObject(name, &(parent ? *parent : *canvas).Node());
        auto* r = o.AddComponent<Engine::LayoutRect>();
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(position);
        return *r;
    }
    std::vector<Color32> Frame() {
        Engine::World::Current().Step(1.0f / 60);
        std::vector<Color32> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer->ReadPixels(pixels, w, h));
        EXPECT_EQ(w, WIDTH);
        EXPECT_EQ(h, HEIGHT);
        // The checks above do not stop the test, so a failed read is padded to full size and At
        // stays inside the vector.
        pixels.resize(static_cast<size_t>(WIDTH) * HEIGHT);
        return pixels;
    }
    static Color32 At(const std::vector<Color32>& p, int x, int y) { return p[static_cast<size_t>(y) * WIDTH + x]; }

    // A failed ASSERT in here leaves only this helper; the calling test goes on with its next
    // line.
    void ExpectOutlinedBox(const std::vector<Color32>& p) {
        const Color32 green{0, 255, 0, 255}, red{255, 0, 0, 255}, background(BACKGROUND);
        ASSERT_TRUE(Near(At(p, WIDTH / 2, HEIGHT / 2), green));
        // Right of the box along the middle row: about four red pixels, then the background.
        int x = WIDTH / 2;
        while (x < WIDTH && Near(At(p, x, HEIGHT / 2), green)) ++x;
        // Keeps the red run and the look at x + 10 inside this row; past its end At would read the
        // start of the next one.
        ASSERT_LT(x + 12, WIDTH);
        int redRun = 0;
        while (Near(At(p, x + redRun, HEIGHT / 2), red, 40)) ++redRun;
        EXPECT_GE(redRun, 3);
        EXPECT_LE(redRun, 6);
        // The run may be at most 6 pixels, so 10 pixels out the outline must have ended.
        EXPECT_TRUE(Near(At(p, x + 10, HEIGHT / 2), background));
        // Above the box too.
        int y = HEIGHT / 2;
        while (y < HEIGHT && Near(At(p, WIDTH / 2, y), green)) ++y;
        EXPECT_TRUE(Near(At(p, WIDTH / 2, y + 1), red, 40));
        EXPECT_TRUE(Near(At(p, 4, HEIGHT - 4), background));
    }

    static Engine::Window* window;
    Engine::Renderer* renderer = nullptr;
    Engine::Canvas* canvas = nullptr;
    JumpFloodOutlineRenderer* outline = nullptr;
};
Engine::Window* OutlineAndCanvasDrawingTest::window = nullptr;

TEST_F(OutlineAndCanvasDrawingTest, OutlineSurroundsItsRendererWithTheBestTargetFormat) {
    ExpectOutlinedBox(Frame());
    ASSERT_TRUE(Engine::Gles3OutlinePass::LastFormat());
}

TEST_F(OutlineAndCanvasDrawingTest, OutlineWithoutSignedNormalisedOrFloatTargets) {
    // A default RenderTargetSupport offers none of the optional formats, which leaves the integer
    // target. It has to be set before Frame draws.
    Engine::Gles3OutlinePass::OverrideSupport(Engine::RenderTargetSupport{});
    ExpectOutlinedBox(Frame());
    EXPECT_EQ(Engine::Gles3OutlinePass::LastFormat(), Engine::OutlineTargetFormat::RG16Int);
}

TEST_F(OutlineAndCanvasDrawingTest, NoOutlineWhenDisabled) {
    outline->SetEnabled(false);
    const auto p = Frame();
    int x = WIDTH / 2;
    while (x < WIDTH && Near(At(p, x, HEIGHT / 2), {0, 255, 0, 255})) ++x;
    // With the outline on, this pixel just past the green would lie inside the red run of at least
    // 3.
    EXPECT_TRUE(Near(At(p, x + 1, HEIGHT / 2), Color32(BACKGROUND)));
}

TEST_F(OutlineAndCanvasDrawingTest, CanvasMeshAndCutoutDraw) {
    const auto p = Frame();
    const Color32 blue{0, 0, 255, 255}, yellow{255, 255, 0, 255}, background(BACKGROUND);
    // The mesh covers x 20 to 80 and y 10 to 70, so (30, 20) tests near its corner and (90, 40)
    // just outside.
    EXPECT_TRUE(Near(At(p, 50, 40), blue));
    EXPECT_TRUE(Near(At(p, 30, 20), blue));
    EXPECT_TRUE(Near(At(p, 90, 40), background));
    // The hole shows the scene; the cutout is drawn around it.
    EXPECT_TRUE(Near(At(p, 270, 40), background));
    // The cutout starts at x 210 and the hole at 230, so 220 lies in the yellow rim; likewise y 80
    // lies between the hole's top at 70 and the cutout's at 90. Pixel 180 is left of both.
    EXPECT_TRUE(Near(At(p, 220, 40), yellow));
    EXPECT_TRUE(Near(At(p, 270, 80), yellow));
    EXPECT_TRUE(Near(At(p, 180, 40), background));
}

}  // namespace
