// Opaque renderers of one submesh and material share an instanced draw, still or moving; the
// counters see one draw per group, with every instance's triangles and vertices.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "SceneHelpers.h"
#include "engine/core/Application.h"
#include "engine/render/NullRenderer.h"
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

// Moving renderers share the draw as well, from their first frame: each frame hands the
// backend every instance's current matrix, so a piece that moves is drawn where it is now.
TEST_F(BatchingTest, MovingRenderersShareTheirDrawWithTheirCurrentMatrices) {
    struct Recorder : NullRenderer {
        std::vector<std::vector<Matrix4x4>> instanced;
        int lone = 0;
        void BeginFrame(const FrameInfo&) override {
            instanced.clear();
            lone = 0;
        }
        void DrawMesh(const Mesh&, int, const Matrix4x4&, bool) override { ++lone; }
        void DrawMeshInstanced(const Mesh&, int, std::span<const Matrix4x4> models, bool) override {
            instanced.emplace_back(models.begin(), models.end());
        }
    };
    auto backend = std::make_unique<Recorder>();
    Recorder& recorder = *backend;
    renderer->SetBackend(std::move(backend));
    for (MeshRenderer* r : boxes) r->Owner().SetStatic(false);
    SceneNode& moving = boxes[4]->Owner().Node();
    for (int i = 0; i < 3; ++i) {
        moving.SetPosition({0, 0, static_cast<float>(i)});
        EXPECT_EQ(Frame().drawCalls, 1) << i;
        ASSERT_EQ(recorder.instanced.size(), 1u);
        EXPECT_EQ(recorder.lone, 0);
        const auto& models = recorder.instanced[0];
        ASSERT_EQ(models.size(), boxes.size());
        const auto at = std::count_if(models.begin(), models.end(), [&](const Matrix4x4& m) {
            return m.MultiplyPoint3x4({0, 0, 0}) == Vector3{0, 0, static_cast<float>(i)};
        });
        EXPECT_EQ(at, 1) << "the moved box is drawn where it is this frame";
    }
    // Transparent pieces still draw alone, back to front.
    grey->blend = BlendMode::Transparent;
    EXPECT_EQ(Frame().drawCalls, 9);
    EXPECT_EQ(recorder.lone, 9);
}
