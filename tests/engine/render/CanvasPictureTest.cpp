// A UI whose elements alternate textures draws in fewer runs once commands join earlier runs of
// their state, and pixel for pixel as it draws in submission order.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "OffscreenTest.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

using namespace Engine;
using namespace RenderTest;

namespace {
class CanvasPictureTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        if (HasFatalFailure()) return;
        Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});
        camera.Background = Color(0.1f, 0.2f, 0.3f, 1);
        // Half-transparent, so any change of order among overlapping draws shows.
        icons.SetPixel(1, 1, {0, 0, 0, 0});
        glyphs.SetPixel(0, 2, {255, 255, 255, 40});
    }

    CanvasDrawState With(const Texture* texture, int order = 0) const {
        CanvasDrawState s;
        s.texture = texture;
        s.sortingOrder = order;
        return s;
    }

    // Rows of panels, each a background with an icon and a label over it; a scrolling list
    // clipped to its view; a masked badge; a popup of a higher order over part of it all. Edges
    // sit on whole, half and odd fractions of pixels.
    void AddUi() {
        CanvasBatch& ui = renderer->Canvas();
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 5; ++col) {
                const float x = 4.5f + static_cast<float>(col) * 60.25f, y = 8 + static_cast<float>(row) * 40.5f;
                ui.AddRect({x, y, 60.25f, 36}, {200, 220, 255, 170}, With(nullptr));
                ui.AddRect({x + 3, y + 6, 24, 24}, {255, 255, 255, 200}, With(&icons), Rect(0, 0, 0.5f, 0.5f));
                ui.AddRect({x + 27, y + 10.5f, 30, 14}, {30, 30, 30, 230}, With(&glyphs));
                ui.AddRect({x + 40, y + 12.25f, 12, 10}, {255, 80, 0, 150}, With(&icons), Rect(0.5f, 0.5f, 0.5f, 0.5f));
            }
        CanvasDrawState list = With(&glyphs);
        list.clipped = true;
        list.clip = Rect(10.5f, 180.25f, 150.5f, 30.5f);
        CanvasDrawState listIcons = list;
        listIcons.texture = &icons;
        for (int i = 0; i < 6; ++i) {
            const float y = 170 + static_cast<float>(i) * 9;
            ui.AddRect({12, y, 200, 8}, {255, 255, 255, 180}, list);
            ui.AddRect({2, y + 2, 20, 8}, {90, 255, 90, 200}, listIcons);
        }
        CanvasDrawState mask = With(nullptr);
        mask.stencil = CanvasStencil::WriteMask;
        mask.writeColor = false;
        ui.AddRect({240, 190, 30, 30}, {255, 255, 255, 255}, mask);
        CanvasDrawState inside = With(&icons);
        inside.stencil = CanvasStencil::InsideMask;
        ui.AddRect({230, 180, 60, 30}, {255, 255, 255, 255}, inside);
        ui.AddRect({200, 200, 100, 20}, {255, 0, 0, 120}, With(&glyphs));
        for (int i = 0; i < 3; ++i) {
            const float x = 100.5f + static_cast<float>(i) * 30;
            ui.AddRect({x, 60, 29.5f, 70}, {255, 255, 0, 120}, With(nullptr, 1));
            ui.AddRect({x + 4, 70, 20, 20}, {255, 255, 255, 255}, With(&icons, 1));
        }
    }

    Texture icons{2, 2, {255, 120, 40, 160}};
    Texture glyphs{4, 4, {40, 200, 255, 110}};
};
}  // namespace

TEST_F(CanvasPictureTest, InterleavedTexturesDrawAsInSubmissionOrderInFewerRuns) {
    renderer->Canvas().mergeDisjointDraws = false;
    AddUi();
    const std::vector<Color32> ordered = Frame();
    const int64_t orderedDraws = renderer->Counters().drawCalls;

    renderer->Canvas().mergeDisjointDraws = true;
    AddUi();
    const std::vector<Color32> merged = Frame();
    const int64_t mergedDraws = renderer->Counters().drawCalls;

    ASSERT_EQ(merged.size(), ordered.size());
    size_t differing = 0;
    for (size_t i = 0; i < merged.size(); ++i)
        if (!(merged[i] == ordered[i])) ++differing;
    EXPECT_EQ(differing, 0u) << "the reordered UI must draw the same picture";
    EXPECT_LT(mergedDraws, orderedDraws / 4) << orderedDraws << " runs in submission order";
    const Color32 clear = ordered[static_cast<size_t>(3) * WIDTH + 2];
    EXPECT_NE(ordered[static_cast<size_t>(10) * WIDTH + 6], clear) << "a panel shows over the clear colour";
}
