/*
 * Checks the two stepped gauges by reading the mesh they build rather than a drawn picture. A
 * gauge is put on a rectangle of known size, given a count and a step, and asked to fill a mesh,
 * whose vertices are then turned back into segment ranges by Segments or segment colours by
 * Colors. Both helpers rely on four vertices per segment, with the first and third at opposite
 * corners.
 */
#include <stdexcept>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/ui/UiMesh.h"
#include "framework/UI/StepperGauge.h"
#include "framework/UI/TwoWayStepperGauge.h"
#include "tests/framework/UI/UiTestFixture.h"

namespace KorVane::Tests {
namespace {

using UI::StepperGauge;
using UI::TwoWayStepperGauge;

class StepperGaugeTest : public WidgetTest {
protected:
    // The gauge is added to the object that already holds the rectangle, so its size is the one
    // passed in here.
    template <class G>
    G& Gauge(Engine::Vector2 size) {
        return *Rect("Gauge", {0, 0}, size).Owner().AddComponent<G>();
    }
    // (start, end) of each segment along the gauge, relative to the rectangle's corner.
    static std::vector<std::pair<float, float>> Segments(const Engine::UiMesh& mesh, const Engine::Rect& r,
                                                         bool horizontal) {
        std::vector<std::pair<float, float>> out;
        // Vertices 0 and 2 of a quad are diagonal corners, so one coordinate from each gives both
        // ends of the segment. The i + 3 bound leaves out an incomplete last quad.
        for (size_t i = 0; i + 3 < mesh.vertices.size(); i += 4) {
            const auto& a = mesh.vertices[i].position;
            const auto& c = mesh.vertices[i + 2].position;
            out.emplace_back(horizontal ? a.x - r.x : a.y - r.y, horizontal ? c.x - r.x : c.y - r.y);
        }
        return out;
    }
    static std::vector<Engine::Color32> Colors(const Engine::UiMesh& mesh) {
        std::vector<Engine::Color32> out;
        // Takes the first corner as the colour of the whole segment; the other three corners are
        // not compared.
        for (size_t i = 0; i < mesh.vertices.size(); i += 4) out.push_back(mesh.vertices[i].color);
        return out;
    }
};

TEST_F(StepperGaugeTest, SegmentsRunAlongTheLongerSideWithTheGapBetweenThem) {
    // The gap keeps its default of half a unit, so the unit is 350 / (4 - 0.5) = 100. Each segment
    // is 50 long and starts 100 after the one before it.
    auto& gauge = Gauge<StepperGauge>({350, 20});
    gauge.SetStepsCount(4);
    gauge.SetStep(1);
    Engine::UiMesh mesh;
    gauge.FillMesh(mesh);
    const Engine::Rect r = gauge.DrawRect();
    // Four vertices and six indices for each of the 4 segments. Asserted first because the checks
    // below index into these vectors.
    ASSERT_EQ(mesh.vertices.size(), 16u);
    ASSERT_EQ(mesh.indices.size(), 24u);
    const auto segments = Segments(mesh, r, true);
    const std::vector<std::pair<float, float>> expected{{0, 50}, {100, 150}, {200, 250}, {300, 350}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(segments[i].first, expected[i].first, 1e-3f);
        EXPECT_NEAR(segments[i].second, expected[i].second, 1e-3f);
    }
    // Quad corners bottom-left, top-left, top-right, bottom-right over the full height, UVs 0..1.
    EXPECT_FLOAT_EQ(mesh.vertices[1].position.y - mesh.vertices[0].position.y, 20);
    EXPECT_EQ(mesh.vertices[2].uv, (Engine::Vector2{1, 1}));
    EXPECT_EQ(mesh.vertices[3].uv, (Engine::Vector2{1, 0}));
    EXPECT_EQ((std::vector<uint32_t>(mesh.indices.begin(), mesh.indices.begin() + 6)),
              (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
    // The first `step` segments are in the front colour, the rest in the graphic's own colour.
    const auto colors = Colors(mesh);
    EXPECT_EQ(colors[0], Engine::Color32(gauge.FrontColor));
    EXPECT_EQ(colors[1], Engine::Color32(gauge.GetColor()));
    EXPECT_FLOAT_EQ(gauge.Progress(), 0.25f);
    // The same sum turned round: 100 * (4 - 0.5) = 350.
    EXPECT_FLOAT_EQ(gauge.GetTotalSizeByFixedStepSize(100), 350);
}

// Equal sides are the tie of the longer-side rule and the vertical direction wins, so Segments is
// read with horizontal set to false. Without a gap the unit is 40 / 2 = 20, and the second segment
// covers 20 to 40.
TEST_F(StepperGaugeTest, ASquareGaugeRunsBottomToTop) {
    auto& gauge = Gauge<StepperGauge>({40, 40});
    gauge.SetStepsCount(2);
    gauge.GapSize = 0;
    Engine::UiMesh mesh;
    gauge.FillMesh(mesh);
    const auto segments = Segments(mesh, gauge.DrawRect(), false);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_NEAR(segments[1].first, 20, 1e-4f);
    EXPECT_NEAR(segments[1].second, 40, 1e-4f);
}

TEST_F(StepperGaugeTest, StepsAreClampedAndCountsChecked) {
    auto& gauge = Gauge<StepperGauge>({100, 10});
    // A new gauge has 8 steps, so 9 is cut to 8.
    gauge.SetStep(9);
    EXPECT_EQ(gauge.Step(), 8);
    gauge.SetStep(6);
    // Lowering the count pulls the current step down with it, from 6 to 4. Otherwise the progress
    // would be 6 / 4, more than a full gauge.
    gauge.SetStepsCount(4);
    EXPECT_EQ(gauge.Step(), 4);
    gauge.SetStep(-1);
    EXPECT_EQ(gauge.Step(), 0);
    // A step out of range is clamped, but a negative count is refused with an exception.
    EXPECT_THROW(gauge.SetStepsCount(-1), std::invalid_argument);

    // No steps, or a gap as long as the gauge: nothing drawn and no division by zero.
    gauge.SetStepsCount(0);
    EXPECT_EQ(gauge.Progress(), 0);
    Engine::UiMesh mesh;
    gauge.FillMesh(mesh);
    EXPECT_TRUE(mesh.Empty());
    gauge.SetStepsCount(1);
    // One segment with a gap of a whole unit leaves a divisor of 1 - 1 = 0.
    gauge.GapSize = 1;
    gauge.FillMesh(mesh);
    EXPECT_TRUE(mesh.Empty());

    auto& twoWay = Gauge<TwoWayStepperGauge>({100, 10});
    twoWay.SetStepsCount(3);
    // The two-way step is signed: with 3 steps to a side it is held within -3..3.
    twoWay.SetStep(-5);
    EXPECT_EQ(twoWay.Step(), -3);
    twoWay.SetStep(5);
    EXPECT_EQ(twoWay.Step(), 3);
    EXPECT_THROW(twoWay.SetStepsCount(-2), std::invalid_argument);
}

TEST_F(StepperGaugeTest, TwoWayGaugeFillsOutwardFromTheCentre) {
    auto& gauge = Gauge<TwoWayStepperGauge>({600, 20});
    gauge.SetColor({0.2f, 0.2f, 0.2f, 1});
    gauge.SetStepsCount(3);
    const Engine::Color32 back(gauge.BackColor), front(gauge.FrontColor);
    // Unlit segments are tinted: they go 12% of the way from the gauge's own colour to the colour
    // of their side, so the two halves differ even at step 0.
    const Engine::Color32 faintBack(Engine::Color::Lerp(gauge.GetColor(), gauge.BackColor, 0.12f));
    const Engine::Color32 faintFront(Engine::Color::Lerp(gauge.GetColor(), gauge.FrontColor, 0.12f));
    // Colours are listed from the left end, so the centre lies between entries 2 and 3, counting
    // from 0. A step of -2 lights entries 2 and 1 and leaves the outermost entry 0 faint; a step
    // of 1 lights entry 3 alone.
    struct Case {
        int step;
        std::vector<Engine::Color32> colors;
    } cases[] = {
        {0, {faintBack, faintBack, faintBack, faintFront, faintFront, faintFront}},
        {-2, {faintBack, back, back, faintFront, faintFront, faintFront}},
        {-3, {back, back, back, faintFront, faintFront, faintFront}},
        {3, {faintBack, faintBack, faintBack, front, front, front}},
        {1, {faintBack, faintBack, faintBack, front, faintFront, faintFront}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        gauge.SetStep(c.step);
        Engine::UiMesh mesh;
        gauge.FillMesh(mesh);
        EXPECT_EQ(Colors(mesh), c.colors);
    }
    // 2n segments: unit = 600 / (6 - 0.5).
    Engine::UiMesh mesh;
    gauge.FillMesh(mesh);
    const auto segments = Segments(mesh, gauge.DrawRect(), true);
    ASSERT_EQ(segments.size(), 6u);
    // The last segment ends on the far edge because no gap follows it. The second one starts one
    // unit in, at about 109.1.
    EXPECT_NEAR(segments[5].second, 600, 1e-3f);
    EXPECT_NEAR(segments[1].first, 600 / 5.5f, 1e-3f);
}

}  // namespace
}  // namespace KorVane::Tests
