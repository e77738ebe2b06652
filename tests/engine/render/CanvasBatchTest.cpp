// Screen commands move up behind an earlier command of their state only across draws that share
// no pixel with them, so the UI draws in few runs and the picture stays the same.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/render/CanvasBatch.h"
#include "engine/render/Texture.h"

using namespace Engine;

namespace {
// A rectangle and the parts of its draw state that decide whether it may join an earlier run, with
// defaults so that a row names only what matters to it.
struct Draw {
    Rect rect;
    int texture = 0;  // 0: white, else one of the test's textures
    // Empty means unclipped, which is not the same as an empty clip rectangle.
    std::optional<Rect> clip{};
    int order = 0;
    CanvasStencil stencil = CanvasStencil::None;
    bool color = true;
};

class CanvasBatchTest : public ::testing::Test {
protected:
    CanvasDrawState State(const Draw& d) const {
        CanvasDrawState s;
        // Texture numbers start at 1, so number 1 is textures[0], and 0 gives the null pointer for
        // white.
        s.texture = d.texture ? &textures[d.texture - 1] : nullptr;
        s.sortingOrder = d.order;
        s.clipped = d.clip.has_value();
        if (d.clip) s.clip = *d.clip;
        s.stencil = d.stencil;
        s.writeColor = d.color;
        return s;
    }
    // Submission numbers in drawing order.
    std::vector<uint32_t> Drawn(const std::vector<Draw>& draws, CanvasSpace space = CanvasSpace::ScreenOverlay) {
        batch.Clear();
        for (const Draw& d : draws) {
            CanvasDrawState s = State(d);
            // Set after State, which leaves the space at its default.
            s.space = space;
            batch.AddRect(d.rect, {255, 255, 255, 255}, s);
        }
        std::vector<const CanvasDrawCommand*> out;
        if (space == CanvasSpace::ScreenOverlay)
            batch.SortedScreenCommands(out);
        else
            batch.SortedWorldCommands(nullptr, out);
        std::vector<uint32_t> sequence;
        // The commands are reduced to their numbers here, before the batch is changed again.
        for (const CanvasDrawCommand* c : out) sequence.push_back(c->sequence);
        return sequence;
    }

    // States hold pointers to these and are told apart by address, so three equal textures are
    // enough; their pixels play no part.
    Texture textures[3] = {Texture(4, 4), Texture(4, 4), Texture(4, 4)};
    CanvasBatch batch;
};

constexpr CanvasStencil MASK = CanvasStencil::WriteMask, INSIDE = CanvasStencil::InsideMask;
// Stands for a rectangle whose place is unknown. Comparisons with it are false, so a plain overlap
// test could wrongly find it disjoint from everything.
const float NAN_F = std::numeric_limits<float>::quiet_NaN();
}  // namespace

// In the first row, draw 2 has the state of draw 0. It covers x 40 to 50 and draw 1 covers 20 to
// 30, so it may pass draw 1 and join draw 0; draw 3 then follows draw 1, giving 0, 2, 1, 3. Where
// draw 2 lies on top of draw 1, passing it would put it underneath, so the order stays 0, 1, 2.
TEST_F(CanvasBatchTest, CommandsJoinAnEarlierRunOfTheirStateOnlyAcrossDisjointDraws) {
    const struct Case {
        const char* name;
        // In submission order. Edges matter to the fraction: a draw ending at 20.5 and one
        // starting there are disjoint, but a clip starting at 20.75 takes in the whole pixel
        // column 20, which a draw ending at 20.75 also touches, so that move is refused.
        std::vector<Draw> draws;
        // The submission numbers in the order expected on screen; numbers of one state side by
        // side form a run.
        std::vector<uint32_t> drawn;
    } cases[] = {
        {"alternating textures side by side make two runs",
         {{{0, 0, 10, 10}, 1}, {{20, 0, 10, 10}, 2}, {{40, 0, 10, 10}, 1}, {{60, 0, 10, 10}, 2}},
         {0, 2, 1, 3}},
        {"each joins the nearest run of its state",
         {{{0, 0, 10, 10}, 1}, {{20, 0, 10, 10}, 2}, {{40, 0, 10, 10}, 3}, {{60, 0, 10, 10}, 1}, {{80, 0, 10, 10}, 2}},
         {0, 3, 1, 4, 2}},
        {"an element of another texture under it stops the move",
         {{{0, 0, 10, 10}, 1}, {{30, 0, 30, 30}, 2}, {{40, 5, 10, 10}, 1}},
         {0, 1, 2}},
        {"it passes disjoint draws up to the one it overlaps",
         {{{0, 0, 10, 10}, 1}, {{30, 0, 30, 30}, 2}, {{100, 0, 10, 10}, 3}, {{40, 5, 10, 10}, 1}, {{120, 0, 5, 5}, 3}},
         {0, 1, 2, 4, 3}},
        {"touching edges share no pixel",
         {{{0, 0, 10, 10}, 1}, {{10, 0, 10.5f, 10}, 2}, {{20.5f, 0, 10, 10}, 1}},
         {0, 2, 1}},
        {"sorting orders first, then the runs",
         {{{20, 0, 10, 10}, 2, {}, 1}, {{0, 0, 10, 10}, 1}, {{40, 0, 10, 10}, 1, {}, 1}},
         {1, 2, 0}},
        {"it never moves under an overlapping draw of a lower order",
         {{{0, 0, 10, 10}, 1}, {{0, 0, 100, 100}, 2, {}, 1}, {{50, 50, 10, 10}, 1, {}, 2}},
         {0, 1, 2}},
        {"a stencil write is crossed by nothing",
         {{{0, 0, 10, 10}, 1}, {{100, 100, 10, 10}, 2, {}, 0, MASK}, {{40, 0, 10, 10}, 1}},
         {0, 1, 2}},
        {"a colour-less draw is crossed by nothing",
         {{{0, 0, 10, 10}, 1}, {{100, 100, 10, 10}, 2, {}, 0, MASK, false}, {{40, 0, 10, 10}, 1}},
         {0, 1, 2}},
        {"a stencil write itself stays",
         {{{0, 0, 10, 10}, 2, {}, 0, MASK}, {{40, 0, 10, 10}, 1}, {{80, 0, 10, 10}, 2, {}, 0, MASK}},
         {0, 1, 2}},
        {"draws inside a mask merge across each other",
         {{{0, 0, 100, 100}, 0, {}, 0, MASK}, {{0, 0, 10, 10}, 1, {}, 0, INSIDE}, {{20, 0, 10, 10}, 2, {}, 0, INSIDE},
          {{40, 0, 10, 10}, 1, {}, 0, INSIDE}},
         {0, 1, 3, 2}},
        {"a clip keeps a wide draw off the later one",
         {{{0, 0, 10, 10}, 1}, {{0, 0, 200, 10}, 2, Rect(60, 0, 20, 10)}, {{40, 0, 10, 10}, 1}},
         {0, 2, 1}},
        {"a clip over the later one stops it",
         {{{0, 0, 10, 10}, 1}, {{0, 0, 200, 10}, 2, Rect(35, 0, 20, 10)}, {{40, 0, 10, 10}, 1}},
         {0, 1, 2}},
        {"a clip counts whole pixels, as the scissor draws them",
         {{{0, 0, 10, 10}, 1}, {{0, 0, 200, 10}, 2, Rect(20.75f, 0, 10, 10)}, {{15, 0, 5.75f, 10}, 1}},
         {0, 1, 2}},
        {"clips that differ are different runs",
         {{{0, 0, 10, 10}, 1, Rect(0, 0, 10, 10)}, {{40, 0, 10, 10}, 1, Rect(40, 0, 10, 10)}, {{80, 0, 10, 10}, 1, Rect(0, 0, 10, 10)}},
         {0, 2, 1}},
        {"a draw clipped away covers nothing",
         {{{0, 0, 10, 10}, 1}, {{40, 0, 10, 10}, 2, Rect(200, 200, 10, 10)}, {{40, 0, 10, 10}, 1}},
         {0, 2, 1}},
        {"a draw at no number could be anywhere",
         {{{0, 0, 10, 10}, 1}, {{NAN_F, 0, 10, 10}, 2}, {{40, 0, 10, 10}, 1}},
         {0, 1, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(Drawn(c.draws), c.drawn) << c.name;
}

TEST_F(CanvasBatchTest, OrderIsKeptWhereMergingIsOffAndInWorldSpace) {
    // In screen space with merging on, these three would come out as 0, 2, 1, so an unchanged
    // order shows that nothing was merged.
    const std::vector<Draw> alternating = {{{0, 0, 10, 10}, 1}, {{20, 0, 10, 10}, 2}, {{40, 0, 10, 10}, 1}};
    EXPECT_EQ(Drawn(alternating, CanvasSpace::World), (std::vector<uint32_t>{0, 1, 2}));
    // Must outlast the Clear at the start of Drawn, or the screen order below would be merged
    // again.
    batch.mergeDisjointDraws = false;
    EXPECT_EQ(Drawn(alternating), (std::vector<uint32_t>{0, 1, 2}));
}
