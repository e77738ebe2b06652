/*
 * Checks the geometry that canvas graphics build, by calling FillMesh directly and looking at
 * vertices, indices and texture coordinates; no frame is rendered. The mesh tests compare the
 * extent of the vertices with the rectangle they should fill. The particle tests place a single
 * particle by hand and follow it to its quad or its sheet tile. Order matters for the particle
 * graphic: system and material have to be in place before it joins its object, because it checks
 * them at that moment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshBuilder.h"
#include "engine/ui/UiMesh.h"
#include "framework/UI/CanvasMesh.h"
#include "framework/UI/CanvasParticleSystem.h"
#include "framework/UI/CutoutMaskUI.h"
#include "tests/framework/UI/UiTestFixture.h"

namespace KorVane::Tests {
namespace {

using Engine::UiMesh;
using Engine::Vector2;
using Engine::Vector3;

// The smallest and largest x and y of the built vertices.
struct Extent {
    Vector2 min, max;
};
// The extent starts inside out, so the first vertex sets both ends, and an empty mesh leaves min
// above max. The finite check is needed because std::min and std::max called this way drop a NaN
// and would hide it.
Extent ExtentOf(const UiMesh& mesh) {
    Extent e{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const auto& v : mesh.vertices) {
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        e.min = {std::min(e.min.x, v.position.x), std::min(e.min.y, v.position.y)};
        e.max = {std::max(e.max.x, v.position.x), std::max(e.max.y, v.position.y)};
    }
    return e;
}

class CanvasGraphicsTest : public WidgetTest {};

TEST_F(CanvasGraphicsTest, CanvasMeshFillsItsRectangle) {
    // The rectangle is 200 x 100 around its centre, so filling it gives halves of 100 and 50.
    // Keeping the aspect takes the smaller of the two scales: for the 2 x 4 mesh min(200/2, 100/4)
    // = 25, which gives halves of 25 and 50.
    const struct {
        Vector3 meshSize;
        bool preserveAspect, recalc;
        Vector2 half;  // expected half extent of the drawn mesh
    } cases[] = {
        {{2, 2, 2}, false, false, {100, 50}},
        {{2, 2, 2}, true, true, {100, 50}},  // fitting the box wins over the aspect
        {{2, 2, 2}, true, false, {50, 50}},
        // A 2:1 mesh keeps its proportions instead of being squeezed square.
        {{4, 2, 2}, true, false, {100, 50}},
        {{2, 4, 2}, true, false, {25, 50}},
    };
    for (const auto& c : cases) {
        auto& rect = Rect("Model", {0, 0}, {200, 100});
        auto* g = rect.Owner().AddComponent<UI::CanvasMesh>();
        g->Mesh = Engine::MeshBuilder::Box(c.meshSize);
        g->PreserveAspectRatio = c.preserveAspect;
        g->RecalcMeshBoundsToFitIntoRect = c.recalc;
        UiMesh mesh;
        g->FillMesh(mesh);
        // A box has 6 faces of 4 vertices and 2 triangles each, so no corner is shared between
        // faces.
        ASSERT_EQ(mesh.vertices.size(), 24u);
        EXPECT_EQ(mesh.indices.size(), 36u);
        const Extent e = ExtentOf(mesh);
        EXPECT_NEAR(e.max.x, c.half.x, 1e-3) << c.meshSize.x << " " << c.preserveAspect;
        EXPECT_NEAR(e.max.y, c.half.y, 1e-3) << c.meshSize.x << " " << c.preserveAspect;
        EXPECT_NEAR(e.min.x, -c.half.x, 1e-3);
        EXPECT_NEAR(e.min.y, -c.half.y, 1e-3);
        EXPECT_EQ(g->MainTexture(), nullptr);
    }
}

TEST_F(CanvasGraphicsTest, CanvasMeshFlatMeshesAndTransformations) {
    auto& rect = Rect("Model", {0, 0}, {200, 100});
    // With the pivot in the corner the rectangle runs from 0 to 200 and from 0 to 100 instead of
    // around zero.
    rect.SetPivot({0, 0});
    auto* g = rect.Owner().AddComponent<UI::CanvasMesh>();
    // Flat in y: that axis lands on the rectangle's middle, not on NaN.
    g->Mesh = Engine::MeshBuilder::Plane(2, 2);
    UiMesh mesh;
    g->FillMesh(mesh);
    Extent e = ExtentOf(mesh);
    EXPECT_NEAR(e.min.x, 0, 1e-3);
    EXPECT_NEAR(e.max.x, 200, 1e-3);
    EXPECT_NEAR(e.min.y, 50, 1e-3);
    EXPECT_NEAR(e.max.y, 50, 1e-3);

    // Turned upright by the transformation and fitted to the rectangle again.
    auto& turn = world.CreateObject("Turn");
    turn.Node().SetLocalEulerAngles({90, 0, 0});
    // The scale must leave no trace: the bounds are taken after the transformation, so the mesh
    // ends at 200 x 100 and not three times that.
    turn.Node().SetLocalScale({3, 3, 3});
    g->MeshTransformation = &turn;
    // Cleared so that the extent can come only from the second fill.
    mesh.Clear();
    g->FillMesh(mesh);
    e = ExtentOf(mesh);
    EXPECT_NEAR(e.max.x, 200, 1e-3);
    EXPECT_NEAR(e.min.y, 0, 1e-3);
    EXPECT_NEAR(e.max.y, 100, 1e-3);

    // The stretch mapping and its inverse agree.
    g->MeshTransformation = nullptr;
    g->Mesh = Engine::MeshBuilder::Box({2, 2, 2});
    const Vector3 w = g->TransformVertex({0.5f, -0.5f, 0});
    const Vector3 back = g->InverseTransformVertex(w);
    EXPECT_NEAR(back.x, 0.5f, 1e-4);
    EXPECT_NEAR(back.y, -0.5f, 1e-4);
}

struct ParticleGraphicTest : CanvasGraphicsTest {
    // Emission is off, so the only particles are those given to Show. The graphic is prepared
    // outside the object and gets its material before AddComponent takes it over, since the
    // creation hook already looks for one. Each call points system and renderer at the newest
    // object.
    UI::CanvasParticleSystem* Make(bool withMaterial, int maxParticles = 1000) {
        auto& rect = Rect("Effect", {0, 0}, {100, 100});
        system = rect.Owner().AddComponent<Engine::ParticleSystem>();
        system->MaxParticles = maxParticles;
        system->EmissionEnabled = false;
        renderer = rect.Owner().AddComponent<Engine::ParticleRenderer>();
        // The content loader adds every component before the creation hooks run.
        auto graphic = std::make_unique<UI::CanvasParticleSystem>();
        if (withMaterial) graphic->Material = std::make_shared<Engine::Material>();
        return static_cast<UI::CanvasParticleSystem*>(rect.Owner().AddComponent(std::move(graphic)));
    }
    void Show(const Engine::Particle& p) { system->SetParticles({p}, 1); }
    Engine::ParticleSystem* system = nullptr;
    Engine::ParticleRenderer* renderer = nullptr;
};

TEST_F(ParticleGraphicTest, InitialisationCapsAndTakesOverTheSystem) {
    Engine::LogCapture log;
    // The particle system is there and only the material is missing, which is enough to switch the
    // graphic off.
    auto* bare = Make(false);
    EXPECT_FALSE(bare->Enabled());
    EXPECT_TRUE(log.Contains("needs a particle system on its object and a material", Engine::LogLevel::Warning));

    auto* g = Make(true, 20000);
    EXPECT_TRUE(g->Enabled());
    EXPECT_EQ(system->MaxParticles, UI::CanvasParticleSystem::MaxParticleCount);
    // The particle renderer is switched off because the graphic now draws these particles;
    // otherwise they would appear twice.
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_EQ(system->ScalingMode, Engine::ParticleScalingMode::Hierarchy);
}

TEST_F(ParticleGraphicTest, QuadsFollowTheParticleRotation) {
    auto* g = Make(true);
    Engine::Particle p;
    p.position = {10, 20, 0};
    p.startSize = 4;
    p.startLifetime = p.remainingLifetime = 1;
    // Without a 2D turn the quad stays axis-aligned, whatever the 3D rotation says.
    p.rotation3D = {45, 30, 0};
    g->Use3dRotation = true;
    Show(p);
    UiMesh mesh;
    g->FillMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // Size 4 around (10, 20) reaches 2 to each side. The corners go bottom left, top left, top
    // right, bottom right, and the texture coordinates and both triangles rely on that order.
    const Vector2 square[4] = {{8, 18}, {8, 22}, {12, 22}, {12, 18}};
    const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(mesh.vertices[i].position.x, square[i].x, 1e-4);
        EXPECT_NEAR(mesh.vertices[i].position.y, square[i].y, 1e-4);
        EXPECT_EQ(mesh.vertices[i].uv, uv[i]);
    }
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));

    // A quarter turn in the UI plane: clockwise by the particle's rotation.
    g->Use3dRotation = false;
    p.rotation3D = {0, 0, 90};
    Show(p);
    mesh.Clear();
    g->FillMesh(mesh);
    // Clockwise turns an offset (x, y) into (y, -x): the first corner (-2, -2) becomes (-2, 2),
    // which is (8, 22). Turning the other way would put it at (12, 18).
    EXPECT_NEAR(mesh.vertices[0].position.x, 8, 1e-4);
    EXPECT_NEAR(mesh.vertices[0].position.y, 22, 1e-4);
    EXPECT_NEAR(mesh.vertices[1].position.x, 12, 1e-4);
    EXPECT_NEAR(mesh.vertices[1].position.y, 22, 1e-4);
}

TEST_F(ParticleGraphicTest, GridSheetFramesPickTheirTile) {
    auto& rect = Rect("Sheet", {0, 0}, {100, 100});
    system = rect.Owner().AddComponent<Engine::ParticleSystem>();
    system->EmissionEnabled = false;
    system->TextureSheetEnabled = true;
    system->TilesX = 4;
    system->TilesY = 2;
    auto graphic = std::make_unique<UI::CanvasParticleSystem>();
    graphic->Material = std::make_shared<Engine::Material>();
    auto* g = static_cast<UI::CanvasParticleSystem*>(rect.Owner().AddComponent(std::move(graphic)));
    ASSERT_TRUE(g->Enabled());

    // A tile is 0.25 wide and 0.5 high, and uv holds its left, bottom, right and top edge. Over
    // the whole sheet the frame is the age times 8 rounded down: 0.3 gives 2, and 0.6 gives 4, the
    // first tile of the second row. For a single row it is the age times 4, so 0.6 gives 2. Rows
    // count from the top while v grows upwards, so row 0 has v from 0.5 to 1.
    const struct {
        float age;  // normalised
        Engine::ParticleSheetAnimation animation;
        int row;
        Engine::Vector4 uv;
    } cases[] = {
        {0.0f, Engine::ParticleSheetAnimation::WholeSheet, 0, {0, 0.5f, 0.25f, 1}},
        {0.3f, Engine::ParticleSheetAnimation::WholeSheet, 0, {0.5f, 0.5f, 0.75f, 1}},  // frame 2
        {0.6f, Engine::ParticleSheetAnimation::WholeSheet, 0, {0, 0, 0.25f, 0.5f}},     // frame 4
        {0.6f, Engine::ParticleSheetAnimation::SingleRow, 1, {0.5f, 0, 0.75f, 0.5f}},   // row 1, frame 2
    };
    for (const auto& c : cases) {
        system->SheetAnimation = c.animation;
        system->SheetRowIndex = c.row;
        Engine::Particle p;
        p.startLifetime = 1;
        p.remainingLifetime = 1 - c.age;
        const Engine::Vector4 uv = g->ParticleUv(p);
        EXPECT_NEAR(uv.x, c.uv.x, 1e-5) << c.age;
        EXPECT_NEAR(uv.y, c.uv.y, 1e-5) << c.age;
        EXPECT_NEAR(uv.z, c.uv.z, 1e-5) << c.age;
        EXPECT_NEAR(uv.w, c.uv.w, 1e-5) << c.age;
    }
}

TEST_F(CanvasGraphicsTest, CutoutDrawsOutsideItsMask) {
    auto& rect = Rect("Hole", {0, 0}, {10, 10});
    // Only the answer is checked here; nothing is masked or drawn.
    EXPECT_TRUE(rect.Owner().AddComponent<UI::CutoutMaskUI>()->DrawsOutsideMask());
}

}  // namespace
}  // namespace KorVane::Tests
