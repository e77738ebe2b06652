// Opaque renderers of one submesh and materials that differ at most in colour share an
// instanced draw, still or moving; the counters see one draw per group, with every instance's
// triangles and vertices.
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
#include "engine/render/Texture.h"

using namespace Engine;
using namespace RenderTest;

namespace {
// Records what the camera pass hands over: every instanced draw's matrices and colours.
struct Recorder : NullRenderer {
    // One DrawMeshInstanced call. models[i] and colors[i] describe the same instance, so both keep
    // the order in which the renderer handed them over.
    struct Instanced {
        std::vector<Matrix4x4> models;
        std::vector<Color> colors;
    };
    std::vector<Instanced> instanced;
    // DrawMesh calls since the last BeginFrame, that is, submeshes drawn without instancing.
    int lone = 0;
    // Starts each frame from nothing, so a test that runs several frames reads only the latest
    // one. Without it the second frame of a loop would find two instanced draws where one is
    // expected.
    void BeginFrame(const FrameInfo&) override {
        instanced.clear();
        lone = 0;
    }
    void DrawMesh(const Mesh&, int, const Matrix4x4&, bool) override { ++lone; }
    // The spans only view the caller's memory, so their elements are copied. The tests read them
    // after the frame has returned.
    void DrawMeshInstanced(const Mesh&, int, std::span<const Matrix4x4> models, std::span<const Color> colors,
                           bool) override {
        instanced.push_back({{models.begin(), models.end()}, {colors.begin(), colors.end()}});
    }
};

class BatchingTest : public ::testing::Test {
public:
    // Runs once from gtest and again by hand for each row of the table test, so it must build the
    // whole scene from nothing. The renderer is looked up after ResetAll, so that it belongs to
    // the world the test then steps.
    void SetUp() override {
        ResetAll();
        Application::SetScreenSize(640, 480);
        renderer = &World::Current().System<Renderer>();
        MakeCamera({0, 0, -20}, {0, 0, 0});
        for (int i = 0; i < 9; ++i) {
            // A 3 by 3 grid at z 0 with a spacing of 3, facing the camera. Box 5 has column 2 and
            // row 1 and lands at (3, 0, 0); box 4 is the centre one at the origin, which the tests
            // single out.
            boxes.push_back(
                &MakeMeshObject(box, grey, {static_cast<float>(i % 3) * 3 - 3, static_cast<float>(i / 3) * 3 - 3, 0}));
            boxes.back()->Owner().SetStatic(true);
        }
    }
    void TearDown() override { ResetAll(); }
    // Steps the world by one frame and hands back the counters of the last drawn frame. It is a
    // reference, so read it before stepping again.
    const RenderCounters& Frame() {
        World::Current().Step(1.0f / 60);
        return RenderCounters::LastFrame();
    }

    std::shared_ptr<Mesh> box = MeshBuilder::Box({1, 1, 1});
    std::shared_ptr<Material> grey = MakeMaterial({0.5f, 0.5f, 0.5f, 1});
    Renderer* renderer = nullptr;
    // Pointers to components the world's objects hold. They must not be used after a reset, and
    // SetUp appends to the list without clearing it.
    std::vector<MeshRenderer*> boxes;
};

std::shared_ptr<Texture> Checker() {
    auto texture = std::make_shared<Texture>(2, 2);
    texture->SetPixels({{255, 255, 255, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}});
    return texture;
}
}  // namespace

TEST_F(BatchingTest, StaticCopiesOfAMeshDrawOnceUnlessSomethingSetsOneApart) {
    // The numbers of a single box. Batching changes how many draws there are, never how much
    // geometry they count, so each row expects these times the boxes it shows.
    const int64_t triangles = box->GetSubMesh(0).indexCount / 3, vertices = box->GetSubMesh(0).vertexCount;
    struct Case {
        const char* name;
        // Applied to a freshly built scene, just before its only frame.
        std::function<void(BatchingTest&)> change;
        // shown is how many of the nine boxes are drawn; it scales the triangles and vertices.
        int64_t draws, setPasses, shown;
    } cases[] = {
        {"all alike", [](BatchingTest&) {}, 1, 1, 9},
        {"batching off", [](BatchingTest& t) { t.renderer->batching = false; }, 9, 1, 9},
        {"one in its own colour", [](BatchingTest& t) { t.boxes[4]->GetMaterial().color = Color::Red(); }, 1, 1, 9},
        {"one in its own colour, batching off",
         [](BatchingTest& t) {
             // GetMaterial changes box 4 alone, although all nine were made with grey. With
             // batching off this gives nine draws and a second set-pass for the odd colour, where
             // the batched row above carries the colour per instance in one.
             t.boxes[4]->GetMaterial().color = Color::Red();
             t.renderer->batching = false;
         },
         9, 2, 9},
        {"one with another texture", [](BatchingTest& t) { t.boxes[4]->GetMaterial().texture = Checker(); }, 2, 2, 9},
        {"one unlit", [](BatchingTest& t) { t.boxes[4]->GetMaterial().lit = false; }, 2, 2, 9},
        {"one without fog", [](BatchingTest& t) { t.boxes[4]->GetMaterial().fog = false; }, 2, 2, 9},
        {"one in a later queue", [](BatchingTest& t) { t.boxes[4]->GetMaterial().renderQueue = 1; }, 2, 2, 9},
        {"one transparent", [](BatchingTest& t) { t.boxes[4]->GetMaterial().blend = BlendMode::Transparent; }, 2, 2, 9},
        {"one disabled", [](BatchingTest& t) { t.boxes[4]->SetEnabled(false); }, 1, 1, 8},
        {"one destroyed", [](BatchingTest& t) { World::Current().DestroyImmediate(t.boxes[4]->Owner()); }, 1, 1, 8},
        {"one receives no shadow", [](BatchingTest& t) { t.boxes[4]->ReceiveShadows = false; }, 2, 1, 9},
        {"one shows another mesh",
         [](BatchingTest& t) {
             // Same shape and size but another Mesh object. Groups go by the mesh itself, not its
             // contents, so this box draws apart; its material is unchanged and costs no second
             // set-pass.
             t.boxes[4]->Owner().GetComponent<MeshFilter>()->SharedMesh = MeshBuilder::Box({1, 1, 1});
         },
         2, 1, 9},
        {"shared transparent material", [](BatchingTest& t) { t.grey->blend = BlendMode::Transparent; }, 9, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp once, so each row first tears down the scene before it.
        TearDown();
        // The old pointers must go before SetUp appends nine new ones; otherwise boxes[4] would
        // still name a box of the previous row.
        boxes.clear();
        // A new material for each row, so that no edit to the shared one reaches the next row.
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
    auto backend = std::make_unique<Recorder>();
    // Taken before the move below empties the pointer. Moving a unique_ptr leaves the object where
    // it is, so the reference holds as long as the renderer keeps this backend.
    Recorder& recorder = *backend;
    renderer->SetBackend(std::move(backend));
    for (MeshRenderer* r : boxes) r->Owner().SetStatic(false);
    SceneNode& moving = boxes[4]->Owner().Node();
    for (int i = 0; i < 3; ++i) {
        moving.SetPosition({0, 0, static_cast<float>(i)});
        EXPECT_EQ(Frame().drawCalls, 1) << i;
        // Fatal, because the lines below read element 0.
        ASSERT_EQ(recorder.instanced.size(), 1u);
        EXPECT_EQ(recorder.lone, 0);
        const auto& models = recorder.instanced[0].models;
        ASSERT_EQ(models.size(), boxes.size());
        // A model matrix takes the origin to its object's position. The other eight boxes have x
        // or y at 3 or -3, so only the moved one can match; a matrix left from the frame before
        // would make the count 0.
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

// Pieces of one mesh in several colours draw together, each instance carrying its own piece's
// colour (the colours follow the near-first order of the matrices, not the materials').
TEST_F(BatchingTest, ColoursOfOneMeshGoPerInstanceInTheirPiecesOrder) {
    auto backend = std::make_unique<Recorder>();
    Recorder& recorder = *backend;
    renderer->SetBackend(std::move(backend));
    const Color colours[] = {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.8f, 0.2f, 1}, {0.2f, 0.3f, 0.9f, 1}};
    std::vector<std::shared_ptr<Material>> materials;
    for (const Color& c : colours) materials.push_back(MakeMaterial(c));
    // Nearer boxes first in the draw, and colours not in material order along it.
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Gives the boxes materials 0, 2, 1, 1, 0, 2, 2, 1, 0, each used three times and not in
        // sorted runs.
        boxes[i]->SetSharedMaterial(materials[(i * 2 + i / 3) % 3]);
        // Multiplying by 5 modulo 9 gives the depths 0, 5, 1, 6, 2, 7, 3, 8, 4, each once. One
        // step in depth adds at least 41 to the squared distance from the camera, more than the 18
        // a corner box gains from its x and y, so the near-first order has no ties.
        boxes[i]->Owner().Node().SetPosition(boxes[i]->Owner().Node().Position() +
                                             Vector3{0, 0, static_cast<float>((i * 5) % 9)});
    }
    const RenderCounters& counters = Frame();
    EXPECT_EQ(counters.drawCalls, 1);
    EXPECT_EQ(counters.setPassCalls, 1);
    ASSERT_EQ(recorder.instanced.size(), 1u);
    const Recorder::Instanced& draw = recorder.instanced[0];
    ASSERT_EQ(draw.models.size(), boxes.size());
    ASSERT_EQ(draw.colors.size(), boxes.size());
    float nearer = 0;
    for (size_t i = 0; i < draw.models.size(); ++i) {
        const Vector3 at = draw.models[i].MultiplyPoint3x4({0, 0, 0});
        // Finds the box an instance belongs to by its position, which no two boxes share. That
        // ties each colour to its own piece without assuming any order of the instances.
        const auto box = std::find_if(boxes.begin(), boxes.end(),
                                      [&](MeshRenderer* r) { return r->Owner().Node().Position() == at; });
        // Fatal, since the next line dereferences the iterator.
        ASSERT_NE(box, boxes.end()) << i;
        EXPECT_EQ(draw.colors[i], (*box)->SharedMaterial()->color) << "instance " << i;
        // Squared distance from the camera set up at z -20; squaring keeps the order.
        const float d2 = (at - Vector3{0, 0, -20}).SqrMagnitude();
        EXPECT_LE(nearer, d2) << "near first, instance " << i;
        nearer = d2;
    }
}
