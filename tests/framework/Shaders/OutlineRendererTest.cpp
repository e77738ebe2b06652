/*
 * Checks the decisions behind the outline without drawing a pixel: which target format suits a
 * list of GL extensions, which flood steps a width needs, and which outlines turn into requests.
 * The first two are plain table tests. The request tests build a world with a camera, a box and an
 * outline, change one property at a time and look at the request that results, or at its absence.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineTargetFormat.h"
#include "framework/Shaders/JumpFloodOutlineRenderer.h"

namespace {

using Engine::OutlineTargetFormat;

// Signed normalised needs both of its extensions; next comes 16-bit float with either float
// extension, and last the integer format, which needs none. The fallback is the next format to try
// after the chosen one: RG32Float follows RG16Float only with the full float extension, and the
// integer format falls back to itself.
TEST(OutlineTargetFormatTest, FallsBackWhereSignedNormalisedTargetsAreMissing) {
    const struct {
        const char* extensions;
        OutlineTargetFormat chosen, fallback;
    } cases[] = {
        {"GL_EXT_texture_norm16 GL_EXT_render_snorm GL_EXT_color_buffer_float", OutlineTargetFormat::RG16Snorm,
         OutlineTargetFormat::RG16Float},
        // Sampling norm16 without drawing into snorm (or the reverse) is not enough.
        {"GL_EXT_texture_norm16 GL_EXT_color_buffer_half_float", OutlineTargetFormat::RG16Float,
         OutlineTargetFormat::RG16Int},
        {"GL_EXT_render_snorm GL_EXT_color_buffer_float", OutlineTargetFormat::RG16Float,
         OutlineTargetFormat::RG32Float},
        {"GL_EXT_render_snorm", OutlineTargetFormat::RG16Int, OutlineTargetFormat::RG16Int},
        {"", OutlineTargetFormat::RG16Int, OutlineTargetFormat::RG16Int},
        // Whole names only.
        {"GL_EXT_texture_norm16x GL_EXT_render_snorm_", OutlineTargetFormat::RG16Int, OutlineTargetFormat::RG16Int},
    };
    for (const auto& c : cases) {
        const auto support = Engine::ParseRenderTargetSupport(c.extensions);
        const OutlineTargetFormat chosen = Engine::ChooseOutlineTargetFormat(support);
        EXPECT_EQ(chosen, c.chosen) << c.extensions;
        EXPECT_EQ(Engine::FallbackOutlineTargetFormat(chosen, support), c.fallback) << c.extensions;
    }
}

// Each step is a power of two plus a half, starting at the largest power not above the width.
// Width 7 starts at 4, since jumps of 4 + 2 + 1 already reach 7 pixels, while 8 needs a step more.
// Widths under 1 still get the one-pixel step, but zero and negative widths get none. All values
// are exact in binary, so comparing with equality works.
TEST(OutlineRendererTest, FloodStepsHalveDownToOnePixel) {
    const struct {
        float width;
        std::vector<float> steps;
    } cases[] = {{4, {4.5f, 2.5f, 1.5f}},       {0.5f, {1.5f}}, {1, {1.5f}}, {7, {4.5f, 2.5f, 1.5f}},
                 {8, {8.5f, 4.5f, 2.5f, 1.5f}}, {0, {}},        {-2, {}}};
    for (const auto& c : cases) EXPECT_EQ(JumpFloodOutlineRenderer::FloodStepWidths(c.width), c.steps) << c.width;
}

struct OutlineRequestTest : ::testing::Test {
    void SetUp() override {
        Engine::World::Reset();
        auto& world = Engine::World::Current();
        auto& cam = world.CreateObject("Camera");
        cam.Node().SetPosition({0, 0, -10});
        camera = cam.AddComponent<Engine::Camera>();
        auto& box = world.CreateObject("Target");
        box.AddComponent<Engine::MeshFilter>()->SharedMesh = Engine::MeshBuilder::Box({1, 1, 1});
        target = box.AddComponent<Engine::MeshRenderer>();
        outline = world.CreateObject("Outline").AddComponent<JumpFloodOutlineRenderer>();
        // The null entry stands for an empty slot in the list; it must be passed over, which the
        // single shape in the request shows.
        outline->renderers = {target, nullptr};
    }
    void TearDown() override { Engine::World::Reset(); }
    Engine::Camera* camera = nullptr;
    Engine::MeshRenderer* target = nullptr;
    JumpFloodOutlineRenderer* outline = nullptr;
};

TEST_F(OutlineRequestTest, RequestsOnlyVisibleOpaqueOutlinesOfSomeWidth) {
    auto request = outline->CreateRequest(*camera);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->shapes.size(), 1u);
    EXPECT_EQ(request->color.a, 1);
    EXPECT_EQ(request->stepWidths, (std::vector<float>{4.5f, 2.5f, 1.5f}));

    // A thin, faint outline is made fainter still; its width is at least a pixel.
    outline->outlineColor = {1, 0, 0, 0.5f};
    outline->outlinePixelWidth = 0.5f;
    request = outline->CreateRequest(*camera);
    ASSERT_TRUE(request);
    // Below one pixel the missing width turns into transparency: alpha 0.5 times width 0.5 gives
    // 0.25, drawn one pixel wide.
    EXPECT_FLOAT_EQ(request->color.a, 0.25f);
    EXPECT_EQ(request->width, 1);

    // From here on one condition at a time rules the outline out, and each is put back before the
    // next, so no refusal can be blamed on an earlier change.
    outline->outlineColor.a = 1.0f / 255.0f;
    EXPECT_FALSE(outline->CreateRequest(*camera));
    outline->outlineColor.a = 1;
    outline->outlinePixelWidth = 0;
    EXPECT_FALSE(outline->CreateRequest(*camera));
    outline->outlinePixelWidth = 4;
    target->Node().SetPosition({0, 0, -50});  // behind the camera
    EXPECT_FALSE(outline->CreateRequest(*camera));
    // The null backend draws nothing and says so.
    target->Node().SetPosition({0, 0, 0});
    EXPECT_FALSE(outline->DrawAfter(*camera));
}

// Outlines of one colour and width share one flood; another colour, a disabled or a destroyed
// outline does not join it.
TEST_F(OutlineRequestTest, OutlinesOfOneStyleMergeIntoOneRequest) {
    auto& world = Engine::World::Current();
    auto& other = world.CreateObject("Other");
    other.AddComponent<Engine::MeshFilter>()->SharedMesh = Engine::MeshBuilder::Box({1, 1, 1});
    auto* same = world.CreateObject("Same").AddComponent<JumpFloodOutlineRenderer>();
    same->renderers = {other.AddComponent<Engine::MeshRenderer>()};
    // Both outlines still have their default colour and width, so their two shapes end up in one
    // request.
    auto requests = JumpFloodOutlineRenderer::CreateRequests(*camera);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].shapes.size(), 2u);

    same->outlineColor = {1, 0, 0, 1};
    requests = JumpFloodOutlineRenderer::CreateRequests(*camera);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].shapes.size(), 1u);
    same->SetEnabled(false);
    EXPECT_EQ(JumpFloodOutlineRenderer::CreateRequests(*camera).size(), 1u);
    // The other outline is already disabled, so destroying this one leaves nothing to request. The
    // fixture's outline pointer must not be used after this line.
    world.DestroyImmediate(outline->Owner());
    EXPECT_TRUE(JumpFloodOutlineRenderer::CreateRequests(*camera).empty());
}

}  // namespace
