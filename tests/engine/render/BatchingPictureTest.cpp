// Instanced drawing on Mesa's software rasteriser: the same bytes as every piece drawn alone,
// whatever the pieces' colours, and a member that moves, goes or changes colour shows so in
// the picture.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "OffscreenTest.h"
#include "engine/render/Light.h"

using namespace Engine;
using namespace RenderTest;

namespace {
class BatchingPictureTest : public OffscreenTest {
public:
    void SetUp() override {
        OffscreenTest::SetUp();
        if (HasFatalFailure()) return;
        RenderSettings::SetAmbientLight({0.25f, 0.25f, 0.25f, 1});
        auto& sun = World::Current().CreateObject("Sun");
        sun.Node().SetEulerAngles({50, 30, 0});
        sun.AddComponent<Light>();
        QualitySettings::SetShadowDistance(40);
        MakeMeshObject(MeshBuilder::Plane(60, 60), MakeMaterial({0.6f, 0.6f, 0.6f, 1}), {0, 0, 0})
            .Owner()
            .SetStatic(true);
        auto mesh = MeshBuilder::Box({1, 1, 1});
        auto orange = MakeMaterial({0.8f, 0.4f, 0.2f, 1});
        // Turned and unevenly scaled, so the normals' matrix matters.
        for (int i = 0; i < 9; ++i) {
            MeshRenderer& r =
                MakeMeshObject(mesh, orange, {static_cast<float>(i % 3) * 3 - 3, 1, static_cast<float>(i / 3) * 3 - 3});
            r.Owner().Node().SetEulerAngles({0, 20.0f * static_cast<float>(i), 0});
            r.Owner().Node().SetLocalScale({1, 1 + 0.25f * static_cast<float>(i % 4), 1.5f});
            r.Owner().SetStatic(true);
            boxes.push_back(&r);
        }
        MakeCamera({8, 9, -10}, {0, 0.5f, 0});
    }

    // This frame drawn with and without instancing; the draw calls of each.
    std::vector<Color32> Both(int64_t& batchedDraws, int64_t& aloneDraws) {
        renderer->batching = false;
        const std::vector<Color32> alone = Frame();
        aloneDraws = RenderCounters::LastFrame().drawCalls;
        renderer->batching = true;
        const std::vector<Color32> batched = Frame();
        batchedDraws = RenderCounters::LastFrame().drawCalls;
        EXPECT_TRUE(batched == alone) << "instanced and lone draws differ";
        return batched;
    }

    std::vector<MeshRenderer*> boxes;
};
}  // namespace

// Byte for byte: a lone draw feeds the shader the very values an instance does, so the
// arithmetic is the same; opaque pieces do not overlap in depth, so their order cannot show.
TEST_F(BatchingPictureTest, InstancedPiecesLookExactlyAsWhenDrawnAloneAndChangesShow) {
    int64_t batched = 0, alone = 0;
    const std::vector<Color32> base = Both(batched, alone);
    // Shadow pass (boxes in one, the plane in another), the plane, the boxes.
    EXPECT_EQ(batched, 2 + 1 + 1);
    EXPECT_EQ(alone, 2 + 1 + 9);
    struct Case {
        const char* name;
        std::function<void(BatchingPictureTest&)> change;
        int64_t draws;
    } cases[] = {
        {"a box moved",
         [](BatchingPictureTest& t) {
             t.boxes[4]->Owner().Node().SetPosition({0.5f, 1, 0.5f});
         },
         4},
        {"boxes not marked static, one just moved",
         [](BatchingPictureTest& t) {
             for (MeshRenderer* r : t.boxes) r->Owner().SetStatic(false);
             t.boxes[4]->Owner().Node().SetPosition({0.5f, 1, 0.5f});
         },
         4},
        {"a box disabled", [](BatchingPictureTest& t) { t.boxes[4]->SetEnabled(false); }, 4},
        {"a box recoloured",
         [](BatchingPictureTest& t) {
             t.boxes[4]->GetMaterial().color = {0.1f, 0.3f, 0.9f, 1};
         },
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(*this);
        const std::vector<Color32> changed = Both(batched, alone);
        EXPECT_EQ(batched, c.draws);
        EXPECT_FALSE(changed == base) << "the change shows";
        TearDown();
        boxes.clear();
        SetUp();
    }
}

// Each piece in its own material, three colours among them: one draw for the lot, and the very
// bytes of the pieces drawn alone, each after a set-pass of its own material.
TEST_F(BatchingPictureTest, PiecesInSeveralColoursShareADrawAndLookAsDrawnAlone) {
    const Color colours[] = {{0.9f, 0.2f, 0.1f, 1}, {0.1f, 0.7f, 0.3f, 1}, {0.3f, 0.2f, 0.8f, 1}};
    for (size_t i = 0; i < boxes.size(); ++i) boxes[i]->GetMaterial().color = colours[(i * 2 + i / 3) % 3];
    int64_t batched = 0, alone = 0;
    Both(batched, alone);
    EXPECT_EQ(batched, 2 + 1 + 1);
    EXPECT_EQ(alone, 2 + 1 + 9);
    // The shadow pass, then the plane's and the boxes' materials at most.
    EXPECT_LE(RenderCounters::LastFrame().setPassCalls, 3) << "one set-pass serves every colour";
}
