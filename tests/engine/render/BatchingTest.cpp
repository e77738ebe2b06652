// Settled renderers of one submesh and material share an instanced draw; the counters see
// one draw per group, with every instance's triangles and vertices.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "SceneHelpers.h"
#include "engine/core/Application.h"
#include "engine/render/Renderer.h"

using namespace Engine;
using namespace RenderTest;

namespace {
class BatchingTest : public ::testing::Test {
public:
    void SetUp() override {
        ResetAll();
        Application::SetScreenSize(640, 480);
        renderer = &World::Current().System<Renderer>();
        MakeCamera({0, 0, -20}, {0, 0, 0});
        for (int i = 0; i < 9; ++i) {
            boxes.push_back(
                &MakeMeshObject(box, grey, {static_cast<float>(i % 3) * 3 - 3, static_cast<float>(i / 3) * 3 - 3, 0}));
            boxes.back()->Owner().SetStatic(true);
        }
    }
    void TearDown() override { ResetAll(); }
    const RenderCounters& Frame() {
        World::Current().Step(1.0f / 60);
        return RenderCounters::LastFrame();
    }

    std::shared_ptr<Mesh> box = MeshBuilder::Box({1, 1, 1});
    std::shared_ptr<Material> grey = MakeMaterial({0.5f, 0.5f, 0.5f, 1});
    Renderer* renderer = nullptr;
    std::vector<MeshRenderer*> boxes;
};
}  // namespace

TEST_F(BatchingTest, StaticCopiesOfAMeshDrawOnceUnlessSomethingSetsOneApart) {
    const int64_t triangles = box->GetSubMesh(0).indexCount / 3, vertices = box->GetSubMesh(0).vertexCount;
    struct Case {
        const char* name;
        std::function<void(BatchingTest&)> change;
        int64_t draws, setPasses, shown;
    } cases[] = {
        {"all alike", [](BatchingTest&) {}, 1, 1, 9},
        {"batching off", [](BatchingTest& t) { t.renderer->batching = false; }, 9, 1, 9},
        {"one with its own material copy", [](BatchingTest& t) { t.boxes[4]->GetMaterial().color = Color::Red(); }, 2,
         2, 9},
        {"one disabled", [](BatchingTest& t) { t.boxes[4]->SetEnabled(false); }, 1, 1, 8},
        {"one destroyed", [](BatchingTest& t) { World::Current().DestroyImmediate(t.boxes[4]->Owner()); }, 1, 1, 8},
        {"one receives no shadow", [](BatchingTest& t) { t.boxes[4]->ReceiveShadows = false; }, 2, 1, 9},
        {"one shows another mesh",
         [](BatchingTest& t) {
             t.boxes[4]->Owner().GetComponent<MeshFilter>()->SharedMesh = MeshBuilder::Box({1, 1, 1});
         },
         2, 1, 9},
        {"shared transparent material", [](BatchingTest& t) { t.grey->blend = BlendMode::Transparent; }, 9, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        boxes.clear();
        grey = MakeMaterial({0.5f, 0.5f, 0.5f, 1});
        SetUp();
        c.change(*this);
        const RenderCounters& counters = Frame();
        EXPECT_EQ(counters.drawCalls, c.draws);
        EXPECT_EQ(counters.setPassCalls, c.setPasses);
        EXPECT_EQ(counters.triangles, triangles * c.shown);
        EXPECT_EQ(counters.vertices, vertices * c.shown);
    }
}

// Renderers not marked static join once they have stood still for a while; one that keeps
// moving stays out, and one that moves leaves until it has settled again.
TEST_F(BatchingTest, UnmarkedRenderersJoinOnceTheyHaveStoodStill) {
    for (MeshRenderer* r : boxes) r->Owner().SetStatic(false);
    EXPECT_EQ(Frame().drawCalls, 9);
    for (uint32_t i = 1; i < RendererComponent::SETTLE_FRAMES; ++i) EXPECT_EQ(Frame().drawCalls, 9) << i;
    EXPECT_EQ(Frame().drawCalls, 1);

    SceneNode& moving = boxes[4]->Owner().Node();
    for (int i = 0; i < 40; ++i) {
        moving.SetPosition(moving.Position() + Vector3{0, 0, 0.01f});
        EXPECT_EQ(Frame().drawCalls, 2) << i;
    }
    for (uint32_t i = 0; i < RendererComponent::SETTLE_FRAMES; ++i) Frame();
    EXPECT_EQ(Frame().drawCalls, 1);

    // Marked static, it stays in even while it moves.
    boxes[4]->Owner().SetStatic(true);
    moving.SetPosition({0, 0, 5});
    EXPECT_EQ(Frame().drawCalls, 1);
}
