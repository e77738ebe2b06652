// Transparent lines and trails of one material, neighbours in back-to-front order, draw as one
// mesh: the same triangles in the same order, so the picture cannot tell.
#include <gtest/gtest.h>

#include <vector>

#include "OffscreenTest.h"
#include "engine/render/LineRenderer.h"

using namespace Engine;
using namespace RenderTest;

namespace {
class JoinedLinesTest : public OffscreenTest {
public:
    void SetUp() override {
        OffscreenTest::SetUp();
        if (HasFatalFailure()) return;
        MakeMeshObject(MeshBuilder::Plane(60, 60), MakeMaterial({0.3f, 0.5f, 0.3f, 1}), {0, 0, 0});
        MakeCamera({0, 12, -14}, {0, 0, 2});
    }
    // A crossing line at depth z; overlapping lines show whether the blending order held.
    LineRenderer& Line(float z, const AssetRef<Material>& material, Color color) {
        auto& o = World::Current().CreateObject("Line");
        auto& line = *o.AddComponent<LineRenderer>();
        line.SetPositions({{-6, 0.5f, z}, {0, 2, z + 3}, {6, 0.5f, z}});
        line.StartWidth = line.EndWidth = 1.5f;
        line.StartColor = line.EndColor = color;
        line.SetSharedMaterial(material);
        return line;
    }
};
}  // namespace

TEST_F(JoinedLinesTest, RunsOfOneMaterialDrawOnceAndLookAsDrawnApart) {
    auto glow = std::make_shared<Material>(*Material::DefaultUnlitTransparent());
    auto smoke = std::make_shared<Material>(*Material::DefaultUnlitTransparent());
    smoke->color = {0.2f, 0.2f, 0.2f, 0.6f};
    // Far to near: glow, glow, smoke, glow, glow, glow.
    const float depths[] = {8, 6, 4, 2, 0, -2};
    for (int i = 0; i < 6; ++i)
        Line(depths[i], i == 2 ? AssetRef<Material>(smoke) : AssetRef<Material>(glow),
             {0.2f * static_cast<float>(i), 0.9f, 1.0f - 0.15f * static_cast<float>(i), 0.5f});

    renderer->batching = false;
    const std::vector<Color32> apart = Frame();
    const int64_t apartDraws = RenderCounters::LastFrame().drawCalls;
    const int64_t apartTriangles = RenderCounters::LastFrame().triangles;
    renderer->batching = true;
    const std::vector<Color32> joined = Frame();
    EXPECT_EQ(RenderCounters::LastFrame().drawCalls, apartDraws - 3) << "glow x2, smoke, glow x3: three draws";
    EXPECT_EQ(RenderCounters::LastFrame().triangles, apartTriangles);
    EXPECT_TRUE(joined == apart) << "joined lines must blend exactly as lone ones";
}
