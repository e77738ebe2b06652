/*
 * Covers the renderers that build their own geometry: sprites, lines and trails. Each test creates
 * objects in a freshly reset world, steps it through Frame, then checks the frame's counters and
 * the mesh or point count the component ended up with. The counters describe the latest step only,
 * so they have to be read before the next one.
 */
#include <gtest/gtest.h>

#include "SceneHelpers.h"
#include "engine/core/Application.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

using namespace Engine;
using namespace RenderTest;

namespace {
class DynamicRenderersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        Application::SetScreenSize(640, 480);
        World::Current().System<Renderer>();
        MakeCamera({0, 0, -10}, {0, 0, 0});
    }
    void TearDown() override { ResetAll(); }
    // Steps the world once and returns that step's counters. The default of 0.1 seconds also sets
    // how fast trail points age.
    const RenderCounters& Frame(float dt = 0.1f) {
        World::Current().Step(dt);
        return RenderCounters::LastFrame();
    }
};
}  // namespace

TEST_F(DynamicRenderersTest, SpritesTakeTheirSizeFromPixelsAndShareAMaterialPerTexture) {
    auto texture = std::make_shared<Texture>(200, 100);
    auto sprite = std::make_shared<Sprite>(texture, Rect(), Vector2{0.5f, 0.5f}, 100);
    auto& a = *World::Current().CreateObject("A").AddComponent<SpriteRenderer>();
    auto& b = *World::Current().CreateObject("B").AddComponent<SpriteRenderer>();
    a.SpriteAsset = sprite;
    b.SpriteAsset = sprite;
    b.Tint = Color::Red();
    b.Owner().Node().SetPosition({3, 0, 0});
    ASSERT_NE(a.MeshToDraw(), nullptr);
    // 200 by 100 pixels at 100 pixels per unit gives a flat quad of 2 by 1 units.
    EXPECT_EQ(a.MeshToDraw()->GetBounds().Size(), Vector3(2, 1, 0));
    EXPECT_EQ(&a.MaterialForSubMesh(0), &b.MaterialForSubMesh(0));
    EXPECT_EQ(a.MaterialForSubMesh(0).texture, texture);
    const RenderCounters& c = Frame();
    EXPECT_EQ(c.drawCalls, 2);
    // The tint goes into the vertex colours and not into the material, so the red sprite and the
    // plain one still share a single pass setup.
    EXPECT_EQ(c.setPassCalls, 1);
    EXPECT_EQ(b.MeshToDraw()->Colors()[0], Color32(255, 0, 0, 255));
    // An explicit Size replaces the one worked out from the pixels.
    b.Size = {4, 4};
    EXPECT_EQ(b.MeshToDraw()->GetBounds().Size(), Vector3(4, 4, 0));
}

TEST_F(DynamicRenderersTest, LineIsARibbonThroughItsPointsFacingTheCamera) {
    auto& line = *World::Current().CreateObject("Line").AddComponent<LineRenderer>();
    line.SetPositions({{-2, 0, 0}, {0, 1, 0}, {2, 0, 0}});
    line.StartWidth = line.EndWidth = 0.5f;
    const RenderCounters& c = Frame();
    EXPECT_EQ(c.drawCalls, 1);
    // Three points make two segments of two triangles each, and three vertex pairs, since
    // neighbouring segments share the pair at their common point.
    EXPECT_EQ(c.triangles, 4);
    EXPECT_EQ(c.vertices, 6);
    // Each point is straddled by a pair of vertices, the width apart, across the view direction.
    const auto& v = line.MeshToDraw()->Positions();
    const Vector3 eye = Camera::Main()->Node().Position();
    for (size_t i = 0; i < 3; ++i) {
        const Vector3 across = v[2 * i + 1] - v[2 * i], mid = (v[2 * i + 1] + v[2 * i]) * 0.5f;
        EXPECT_NEAR(across.Magnitude(), 0.5f, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(mid, line.Positions[i]), 0, 1e-4f);
        EXPECT_NEAR(Vector3::Dot(across, (eye - mid).Normalized()), 0, 1e-4f);
    }
    // A single point has no segment to span, so nothing is drawn.
    line.SetPositions({{0, 0, 0}});
    EXPECT_EQ(Frame().drawCalls, 0);
}

TEST_F(DynamicRenderersTest, TrailRecordsMovementForItsTimeAndClears) {
    auto& object = World::Current().CreateObject("Rocket");
    auto& trail = *object.AddComponent<TrailRenderer>();
    trail.Time = 1;
    trail.MinVertexDistance = 0.5f;
    // Each step moves one unit, above the minimum of 0.5, so all five positions are recorded.
    for (int i = 0; i < 5; ++i) {
        object.Node().SetPosition({static_cast<float>(i), 0, 0});
        Frame(0.1f);
    }
    EXPECT_EQ(trail.PositionCount(), 5);
    object.Node().SetPosition({4.2f, 0, 0});  // closer than the minimum distance
    Frame(0.1f);
    EXPECT_EQ(trail.PositionCount(), 5);
    EXPECT_GT(RenderCounters::LastFrame().triangles, 0);
    // Standing still, the old points age out after the trail's time; only where it stands is left.
    for (int i = 0; i < 12; ++i) Frame(0.1f);
    EXPECT_EQ(trail.PositionCount(), 1);
    EXPECT_EQ(RenderCounters::LastFrame().drawCalls, 0);
    object.Node().SetPosition({10, 0, 0});
    Frame(0.1f);
    object.Node().SetPosition({12, 0, 0});
    Frame(0.1f);
    // The point left at 4.2 plus the two new ones at 10 and 12.
    EXPECT_EQ(trail.PositionCount(), 3);
    trail.Clear();
    EXPECT_EQ(trail.PositionCount(), 0);
    // With emitting off, even a move of 8 units adds no point to the cleared trail.
    trail.Emitting = false;
    object.Node().SetPosition({20, 0, 0});
    EXPECT_EQ(Frame(0.1f).drawCalls, 0);
}
