/*
 * Checks what the renderer counts and calls in a frame: draws, set-passes, triangles and vertices
 * for meshes, canvas rectangles and shadows. Each test builds a small scene in a reset world,
 * steps it once per check and compares the counters with numbers worked out by hand. Culling,
 * levels of detail and headless frames are seen through the same counters and through IsVisible,
 * which changes only when a frame is drawn. Canvas commands have to be added before the frame that
 * draws them, as every frame empties the canvas.
 */
#include <gtest/gtest.h>

#include "SceneHelpers.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

using namespace Engine;
using namespace RenderTest;

namespace {
class CountersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        Application::SetScreenSize(640, 480);
        renderer = &World::Current().System<Renderer>();
    }
    void TearDown() override { ResetAll(); }
    // Advances the world by one frame and returns the last drawn frame's counters by reference.
    // Copy the result if it must outlive another call.
    const RenderCounters& Frame() {
        World::Current().Step(1.0f / 60);
        return RenderCounters::LastFrame();
    }
    Renderer* renderer = nullptr;
    std::shared_ptr<Mesh> box = MeshBuilder::Box({1, 1, 1});
};
}  // namespace

TEST_F(CountersTest, KnownSceneCountsDrawsMaterialChangesTrianglesAndVertices) {
    MakeCamera({0, 10, -20}, {0, 0, 0});
    auto a = MakeMaterial(Color::Red()), b = MakeMaterial(Color::Green()), glass = MakeMaterial({1, 1, 1, 0.5f}, true);
    for (int i = 0; i < 3; ++i) MakeMeshObject(box, a, {static_cast<float>(i) * 2, 0, 0});
    for (int i = 0; i < 2; ++i) MakeMeshObject(box, b, {static_cast<float>(i) * 2, 0, 3});
    MakeMeshObject(box, glass, {0, 2, 0});
    // Two boxes in one mesh, one submesh per material.
    auto combined = std::make_shared<Mesh>();
    // The same box twice, moved to x -3 and x -5, clear of the single boxes.
    const CombineInstance parts[] = {{box, 0, Matrix4x4::Translate({-3, 0, 0})},
                                     {box, 0, Matrix4x4::Translate({-5, 0, 0})}};
    // With false the parts stay separate submeshes, which is what lets each take its own material
    // below.
    combined->CombineMeshes(parts, false);
    auto& both = MakeMeshObject(combined, a, {0, 0, 0});
    both.SetSharedMaterials({a, b});
    // Not drawn: behind the camera, hidden by the culling mask, disabled.
    MakeMeshObject(box, a, {0, 10, -40});
    MakeMeshObject(box, a, {0, 0, 0}).Owner().SetLayer(5);
    // All layers but 5: the mask has every bit set except bit 5, so the box on that layer is
    // skipped.
    Camera::Main()->CullingMask = ~(1 << 5);
    MakeMeshObject(box, b, {1, 0, 0}).SetEnabled(false);

    const RenderCounters& c = Frame();
    // The five a- and b-boxes share one instanced draw (their materials differ in colour alone);
    // the glass box and each submesh of the combined mesh draw alone.
    EXPECT_EQ(c.drawCalls, 1 + 1 + 2);
    // The opaque state, the colour of the combined mesh's other submesh, glass.
    EXPECT_EQ(c.setPassCalls, 3);
    // Three a-boxes, two b-boxes, the glass one and two in the combined mesh make 8. A box has 6
    // faces of 2 triangles, and 4 vertices to a face, so 12 and 24 each.
    EXPECT_EQ(c.triangles, 8 * 12);
    EXPECT_EQ(c.vertices, 8 * 24);
    // The same counters looked up by name; a name that is not known gives an empty optional rather
    // than 0.
    EXPECT_EQ(RenderCounters::Find("Draw Calls Count"), 4);
    EXPECT_EQ(RenderCounters::Find("SetPass Calls Count"), 3);
    EXPECT_EQ(RenderCounters::Find("Triangles Count"), 96);
    EXPECT_EQ(RenderCounters::Find("Vertices Count"), 192);
    EXPECT_FALSE(RenderCounters::Find("Batches Count").has_value());
}

TEST_F(CountersTest, EveryEnabledCameraDrawsTheSceneAndNoCameraDrawsNothing) {
    MakeMeshObject(box, MakeMaterial(Color::White()), {0, 0, 0});
    // The box is there, but with no camera nothing draws it.
    EXPECT_EQ(Frame().drawCalls, 0);
    MakeCamera({0, 0, -10}, {0, 0, 0});
    // Looks at the box from the other side, so both cameras see it and each draws it once.
    Camera& second = MakeCamera({0, 0, 10}, {0, 0, 0}, "Untagged");
    EXPECT_EQ(Frame().drawCalls, 2);
    second.SetEnabled(false);
    EXPECT_EQ(Frame().drawCalls, 1);
}

TEST_F(CountersTest, FrustumCullingSkipsWhatNoCameraSees) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    auto& seen = MakeMeshObject(box, MakeMaterial(Color::White()), {0, 0, 0});
    auto& aside = MakeMeshObject(box, MakeMaterial(Color::White()), {200, 0, 0});
    // Straight ahead, so only the far plane can cull it, while the box before it falls outside the
    // side planes.
    auto& beyondFar = MakeMeshObject(box, MakeMaterial(Color::White()), {0, 0, 2000});
    // Equal boxes share an instanced draw, so their triangles tell what is drawn.
    EXPECT_EQ(Frame().triangles, 12);
    EXPECT_TRUE(seen.IsVisible());
    EXPECT_FALSE(aside.IsVisible());
    EXPECT_FALSE(beyondFar.IsVisible());
    // With culling off all three boxes are drawn, seen or not.
    renderer->frustumCulling = false;
    EXPECT_EQ(Frame().triangles, 3 * 12);
}

TEST_F(CountersTest, LevelOfDetailFollowsScreenHeightAndTheGlobalBias) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    auto fine = MeshBuilder::Sphere(0.5f, 16, 12), coarse = MeshBuilder::Box({1, 1, 1});
    auto& group = World::Current().CreateObject("Group");
    auto& near = MakeMeshObject(fine, MakeMaterial(Color::White()), {0, 0, 0}, "LOD0");
    auto& far = MakeMeshObject(coarse, MakeMaterial(Color::White()), {0, 0, 0}, "LOD1");
    near.Owner().Node().SetParent(&group.Node());
    far.Owner().Node().SetParent(&group.Node());
    auto* lod = group.AddComponent<LodGroup>();
    lod->Size = 1;
    // At 10 m with a 60 degree view a 1 m object covers about 0.087 of the height.
    lod->SetLods({{0.06f, {&near}}, {0.01f, {&far}}});
    EXPECT_EQ(lod->SelectLevel(*Camera::Main()), 0);
    // SelectLevel works out its answer on the spot, but IsVisible tells of the last frame, so one
    // has to run first.
    Frame();
    EXPECT_TRUE(near.IsVisible());
    EXPECT_FALSE(far.IsVisible());
    // The bias scales the covered height: 0.087 * 0.5 is about 0.043, below the 0.06 of the fine
    // level and above the 0.01 of the coarse one.
    QualitySettings::SetLodBias(0.5f);
    EXPECT_EQ(lod->SelectLevel(*Camera::Main()), 1);
    // 12 triangles are the coarse box alone; the sphere would add many more.
    EXPECT_EQ(Frame().triangles, 12);
    EXPECT_FALSE(near.IsVisible());
    EXPECT_TRUE(far.IsVisible());
    // 0.087 * 0.1 is about 0.0087, under the last threshold of 0.01, so no level is chosen and the
    // group disappears.
    QualitySettings::SetLodBias(0.1f);
    EXPECT_EQ(lod->SelectLevel(*Camera::Main()), -1);
    EXPECT_EQ(Frame().drawCalls, 0);
}

TEST_F(CountersTest, CanvasRunsOfOneStateAreOneDrawAndCountedLikeMeshes) {
    // The draw states keep pointers to these, so they must live until the frame has drawn.
    Texture atlas(8, 8), icons(8, 8);
    CanvasBatch& canvas = renderer->Canvas();
    CanvasDrawState text;
    text.texture = &atlas;
    CanvasDrawState image;
    image.texture = &icons;
    image.sortingOrder = 1;
    canvas.AddRect({0, 0, 10, 10}, {255, 255, 255, 255}, image);  // drawn last: higher order
    canvas.AddRect({0, 0, 10, 10}, {255, 255, 255, 255}, text);
    canvas.AddRect({20, 0, 10, 10}, {255, 255, 255, 255}, text);
    const RenderCounters& c = Frame();
    EXPECT_EQ(c.drawCalls, 2);
    EXPECT_EQ(c.setPassCalls, 2);
    // Three rectangles of 2 triangles and 4 vertices each; the two text ones share a draw but
    // still count in full.
    EXPECT_EQ(c.triangles, 6);
    EXPECT_EQ(c.vertices, 12);
    EXPECT_TRUE(renderer->Canvas().Empty());  // cleared after drawing
    EXPECT_EQ(Frame().drawCalls, 0);
}

TEST_F(CountersTest, NullRendererKeepsNoPicture) {
    // Set up before the call, so that it catches the error the refusal logs.
    LogCapture log;
    EXPECT_FALSE(renderer->SaveScreenshot("/tmp/never.png"));
    EXPECT_TRUE(log.Contains("keeps no picture", LogLevel::Error));
    EXPECT_EQ(CreateRenderBackend("vulkan"), nullptr);
    EXPECT_STREQ(CreateRenderBackend("null")->Name(), "null");
}

TEST_F(CountersTest, CanvasRefusesIndicesPastItsVertices) {
    LogCapture log;
    const CanvasVertex v[3] = {};
    // Three vertices allow indices 0 to 2, so 3 is the first one out of range. A single bad index
    // refuses the whole command and leaves the canvas empty.
    const uint32_t bad[3] = {0, 1, 3};
    renderer->Canvas().Add(v, bad, {});
    EXPECT_TRUE(renderer->Canvas().Empty());
    EXPECT_TRUE(log.Contains("index 3 past its 3 vertices", LogLevel::Error));
}

TEST_F(CountersTest, CameraEventsSurroundEachCameraInDepthOrder) {
    // Made first but given the greater depth, so drawing in order of creation would fail.
    Camera& late = MakeCamera({0, 0, -10}, {0, 0, 0});
    late.Depth = 2;
    Camera& early = MakeCamera({0, 0, -10}, {0, 0, 0}, "Untagged");
    early.Depth = -1;
    std::vector<std::string> calls;
    // The handlers hold calls and early by reference, so the frame must run while both are in
    // scope.
    renderer->BeforeCamera.Subscribe(
        [&](Camera& c) { calls.push_back(std::string("before ") + (&c == &early ? "early" : "late")); });
    renderer->AfterCamera.Subscribe(
        [&](Camera& c) { calls.push_back(std::string("after ") + (&c == &early ? "early" : "late")); });
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"before early", "after early", "before late", "after late"}));
}

// The null backend counts the sun's shadow pass as the GLES one draws it: a set-pass for the
// depth map and one draw per mesh among the opaque casters within the map, seen by the
// camera or not.
TEST_F(CountersTest, TheShadowPassCountsItsCasters) {
    MakeCamera({0, 10, -20}, {0, 0, 0});
    auto& sun = World::Current().CreateObject("Sun");
    sun.Node().SetEulerAngles({50, 30, 0});
    Light* light = sun.AddComponent<Light>();
    auto grey = MakeMaterial(Color::Gray());
    MakeMeshObject(MeshBuilder::Plane(100, 100), grey, {0, 0, 0});
    MakeMeshObject(box, MakeMaterial(Color::Red()), {0, 0.5f, 0});
    MakeMeshObject(box, grey, {3, 0.5f, 0});
    MakeMeshObject(box, grey, {0, 0.5f, -25});  // behind the camera, its shadow may reach the view
    MakeMeshObject(box, MakeMaterial({1, 1, 1, 0.5f}, true), {2, 0.5f, 2});  // transparent: no shadow
    MakeMeshObject(box, grey, {900, 0.5f, 0});                               // far outside the map
    // The camera sees the plane, the red box, the near grey box and the glass one: 2 + 3 * 12 = 38
    // triangles.
    const int64_t planeTriangles = 2, seenTriangles = planeTriangles + 3 * 12;
    struct Case {
        float distance;
        bool lightCasts;
        // With shadows on, the map adds one draw for the plane and one for the boxes, under a
        // single set-pass. Its casters are the plane and three boxes, the one behind the camera
        // included and the glass and far ones left out, so the triangles are 38 + 2 + 36 = 76.
        int64_t draws, setPasses, triangles;
    } cases[] = {
        // Main pass: the plane, the seen opaque boxes in one draw whatever their colour, the glass.
        {40, true, 3 + 2, 3 + 1, seenTriangles + planeTriangles + 3 * 12},
        {0, true, 3, 3, seenTriangles},
        {40, false, 3, 3, seenTriangles},
    };
    for (const Case& c : cases) {
        // A distance of 0 and a light that casts none each switch the shadow pass off on their
        // own. Both are set for every row, so none inherits a value from the row before.
        QualitySettings::SetShadowDistance(c.distance);
        light->CastShadows = c.lightCasts;
        const RenderCounters& counters = Frame();
        EXPECT_EQ(counters.drawCalls, c.draws) << c.distance << " " << c.lightCasts;
        EXPECT_EQ(counters.setPassCalls, c.setPasses) << c.distance << " " << c.lightCasts;
        EXPECT_EQ(counters.triangles, c.triangles) << c.distance << " " << c.lightCasts;
    }
}

namespace {
// Counts how often a draw prepares it for a camera.
class PreparedMesh : public MeshRenderer {
public:
    // Called once for each camera that draws the mesh, so with one camera the count equals the
    // drawn frames.
    void PrepareForCamera(const Camera&) override { ++prepared; }
    int prepared = 0;
};
}  // namespace

TEST_F(CountersTest, AHeadlessFramePreparesAndCountsNothingAndDropsTheCanvas) {
    MakeCamera({0, 10, -20}, {0, 0, 0});
    // Put together by hand, because the object needs this test's own renderer class.
    auto& object = World::Current().CreateObject("Mesh");
    object.AddComponent<MeshFilter>()->SharedMesh = box;
    auto* mesh = object.AddComponent<PreparedMesh>();
    mesh->SetSharedMaterial(MakeMaterial(Color::Red()));
    const Rect screen(0, 0, 100, 100);
    renderer->Canvas().AddRect(screen, Color32(255, 255, 255, 255), {});

    // A copy, not a reference: it is compared below with the counters after a headless frame.
    const RenderCounters drawn = Frame();
    EXPECT_EQ(mesh->prepared, 1);
    EXPECT_TRUE(mesh->IsVisible());
    EXPECT_EQ(drawn.drawCalls, 2);  // the box and the canvas rectangle
    EXPECT_TRUE(renderer->Canvas().Empty());

    Application::SetHeadless(true);
    // Queued for a frame that draws nothing, to show that the canvas is emptied all the same.
    renderer->Canvas().AddRect(screen, Color32(255, 255, 255, 255), {});
    const RenderCounters& headless = Frame();
    // The setting belongs to the application, not to this world, so it is switched back at once
    // and the last frame below draws again.
    Application::SetHeadless(false);
    EXPECT_EQ(mesh->prepared, 1) << "nothing is culled or prepared for a picture nobody sees";
    EXPECT_EQ(headless.drawCalls, drawn.drawCalls) << "the last drawn frame's counters stay";
    EXPECT_TRUE(renderer->Canvas().Empty()) << "the UI's draws of a headless frame must not pile up";

    // Had the headless frame kept its rectangle, this would be 2.
    EXPECT_EQ(Frame().drawCalls, 1) << "drawn again: the box, and no canvas left over";
    EXPECT_EQ(mesh->prepared, 2);
}
