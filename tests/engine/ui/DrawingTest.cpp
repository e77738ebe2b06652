/*
 * Draws small canvases into a CanvasBatch and inspects the commands, vertices and colours that
 * come out. Each test builds its objects, calls Events().Draw and reads the batch back through the
 * helpers of DrawingTest, which follow a command's first index to its vertex. Command order
 * matters throughout, since it mirrors the sorting of canvases and the order of objects in the
 * hierarchy. Wedge and Cutout are minimal graphics that make custom meshes and inverted masking
 * visible in the results.
 */
#include <vector>

#include "engine/render/CanvasBatch.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/TextField.h"
#include "tests/engine/ui/UiFixture.h"

namespace Engine::UiTesting {
namespace {

// A custom mesh graphic: one triangle over the rectangle's lower-left half.
class Wedge : public Graphic {
public:
    // Writes the graphic's own colour and leaves group alpha and tint out; the lower-left corner
    // goes in first because FirstVertex reads the vertex behind a command's first index.
    void FillMesh(UiMesh& mesh) const override {
        const Rect r = DrawRect();
        const Color32 c(GetColor());
        const uint32_t a = mesh.AddVertex(r.Min(), c, {0, 0});
        const uint32_t b = mesh.AddVertex({r.XMin(), r.YMax()}, c, {0, 1});
        const uint32_t d = mesh.AddVertex({r.XMax(), r.YMin()}, c, {1, 0});
        mesh.AddTriangle(a, b, d);
    }
};

// An image that shows only outside the mask around it.
class Cutout : public Image {
public:
    // Makes the image's command test for OutsideMask, as the masking test checks.
    bool DrawsOutsideMask() const override { return true; }
};

class DrawingTest : public UiFixture {
protected:
    // Must be cleared before a second draw in the same test, or the checks would read the earlier
    // commands.
    CanvasBatch batch;
    // at() throws on a missing command, where plain indexing would read out of bounds.
    const CanvasDrawCommand& Command(size_t i) const { return batch.Commands().at(i); }
    Vector3 FirstVertex(size_t i) const { return batch.Vertices()[batch.Indices()[Command(i).firstIndex]].position; }
    Color32 FirstColor(size_t i) const { return batch.Vertices()[batch.Indices()[Command(i).firstIndex]].color; }
};

TEST_F(DrawingTest, CanvasesFillTheBatchInSortingOrderWithGroupAlphaAndTint) {
    // Twice the 800 x 600 reference in both directions, so one canvas unit is 2 pixels.
    Application::SetScreenSize(1600, 1200);
    // The canvas with the higher order is created first, so drawing in creation order would fail
    // the test.
    Canvas& top = MakeCanvas("Top", 2);
    Canvas& bottom = MakeCanvas("Bottom", 1);
    for (Canvas* c : {&top, &bottom}) {
        c->ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
        c->ReferenceResolution = {800, 600};
    }
    auto& a = MakeWith<Image>("A", top, {-300, -200}, {100, 100});
    auto& b = MakeWith<Wedge>("B", bottom, {0, 0}, {100, 100});
    top.Owner().AddComponent<CanvasGroup>()->Alpha = 0.5f;
    a.SetTint({1, 0.5f, 1, 1});

    Events().Draw(batch);
    ASSERT_EQ(batch.Commands().size(), 2u);
    EXPECT_EQ(Command(0).state.sortingOrder, 1);  // bottom canvas first
    EXPECT_EQ(Command(0).indexCount, 3u);
    EXPECT_EQ(Command(1).state.sortingOrder, 2);
    EXPECT_EQ(Command(1).state.space, CanvasSpace::ScreenOverlay);
    // Screen pixels: scale 2, the wedge's bottom-left at the centre minus 50 units.
    EXPECT_EQ(FirstVertex(0), Vector3(700, 500, 0));
    // A's lower-left corner is (-350, -250) units from the centre: 800 - 700 = 100 and 600 - 500 =
    // 100 pixels.
    EXPECT_EQ(FirstVertex(1), Vector3(100, 100, 0));
    // Green is halved by the tint and alpha by the group; 0.5 * 255 = 127.5 is rounded up to 128.
    EXPECT_EQ(FirstColor(1), Color32(255, 128, 255, 128));
    // The wedge belongs to the other canvas, so the group on Top leaves it opaque.
    EXPECT_EQ(FirstColor(0), Color32(255, 255, 255, 255));

    // Fully faded and disabled graphics draw nothing.
    top.Owner().GetComponent<CanvasGroup>()->Alpha = 0;
    // The wedge is hidden by its enabled flag and the image by its group's zero alpha, so both
    // ways of drawing nothing are covered.
    b.SetEnabled(false);
    batch.Clear();
    Events().Draw(batch);
    EXPECT_TRUE(batch.Empty());
}

TEST_F(DrawingTest, MasksClipChildrenByStencilAndScissor) {
    Canvas& c = MakeCanvas("Canvas");
    auto& window = MakeWith<Image>("Window", c, {0, 0}, {200, 100});
    auto* mask = window.Owner().AddComponent<Mask>();
    // The mask must still write its shape to the stencil; only its colour output is switched off.
    mask->ShowMaskGraphic = false;
    // Wider than the 200 wide window, so it needs cutting at both sides.
    auto& inside = MakeWith<Image>("Inside", window, {0, 0}, {400, 50});
    auto& hole = MakeWith<Cutout>("Hole", window, {0, 0}, {50, 50});
    auto& free = MakeWith<Image>("Free", window, {0, 0}, {50, 50});
    free.Maskable = false;
    // With anchors and pivot at the lower left, the list covers exactly (100, 100) to (200, 200)
    // on screen.
    LayoutRect& list = MakeRect("List", c, {0, 0}, {0, 0}, {100, 100}, {100, 100}, {0, 0});
    list.Owner().AddComponent<RectMask>();
    MakeWith<Image>("Row", list, {0, 0}, {300, 20});
    (void)inside;
    (void)hole;

    Events().Draw(batch);
    // Window, Inside, Hole, Free and Row in hierarchy order. Neighbours differ in stencil or clip
    // state, so no two can share a command.
    ASSERT_EQ(batch.Commands().size(), 5u);
    const CanvasDrawState& m = Command(0).state;
    EXPECT_EQ(m.stencil, CanvasStencil::WriteMask);
    EXPECT_FALSE(m.writeColor);
    const CanvasDrawState& in = Command(1).state;
    EXPECT_EQ(in.stencil, CanvasStencil::InsideMask);
    // Parts cut by a mask carry its reference value, which ties them to this mask.
    EXPECT_EQ(in.stencilRef, m.stencilRef);
    EXPECT_TRUE(in.clipped);
    EXPECT_EQ(in.clip, Rect(300, 250, 200, 100));
    const CanvasDrawState& out = Command(2).state;
    EXPECT_EQ(out.stencil, CanvasStencil::OutsideMask);
    EXPECT_EQ(out.stencilRef, m.stencilRef);
    // Clipping to the window would remove the very area where this image is meant to show.
    EXPECT_FALSE(out.clipped);
    EXPECT_EQ(Command(3).state.stencil, CanvasStencil::None);
    EXPECT_FALSE(Command(3).state.clipped);
    const CanvasDrawState& row = Command(4).state;
    // A RectMask works through the clip rectangle alone and leaves the stencil unused.
    EXPECT_EQ(row.stencil, CanvasStencil::None);
    EXPECT_TRUE(row.clipped);
    EXPECT_EQ(row.clip, Rect(100, 100, 100, 100));
}

TEST_F(DrawingTest, WorldSpaceCanvasDrawsInWorldUnits) {
    Canvas& c = MakeCanvas("World");
    c.RenderMode = CanvasRenderMode::WorldSpace;
    c.Layout().SetSizeDelta({4, 2});
    c.Node().SetPosition({10, 5, 20});
    c.Node().SetLocalScale({0.5f, 0.5f, 0.5f});
    // Half of 4 x 2, scaled by 0.5, is 1 x 0.5, so the lower-left corner lies at (10 - 1, 5 - 0.5,
    // 20).
    auto& img = MakeWith<Image>("Img", c, {0, 0}, {4, 2});
    (void)img;
    Events().Draw(batch);
    ASSERT_EQ(batch.Commands().size(), 1u);
    EXPECT_EQ(Command(0).state.space, CanvasSpace::World);
    EXPECT_EQ(Command(0).state.camera, nullptr);
    EXPECT_EQ(FirstVertex(0), Vector3(9, 4.5f, 20));
}

TEST_F(DrawingTest, TextDrawsGlyphQuadsFromTheFontAtlas) {
    Canvas& c = MakeCanvas("Canvas");
    auto& text = MakeWith<TextField>("Label", c, {0, 0}, {300, 60});
    // The tags colour the H and aren't drawn: five characters remain, with two triangles or six
    // indices each.
    text.Text = "<color=#FF0000FF>H</color>ello";
    text.FontSize = 24;
    text.SetColor({0, 1, 0, 1});
    // Nothing has set this flag, so false is the default for text.
    EXPECT_FALSE(text.RaycastTarget);
    Events().Draw(batch);
    ASSERT_EQ(batch.Commands().size(), 1u);
    EXPECT_EQ(Command(0).indexCount, 5u * 6u);
    ASSERT_NE(Command(0).state.texture, nullptr);
    EXPECT_EQ(FirstColor(0), Color32(255, 0, 0, 255));
    // Index 6 opens the second glyph, which is back to the field's own green after the closing
    // tag.
    EXPECT_EQ(batch.Vertices()[batch.Indices()[6]].color, Color32(0, 255, 0, 255));
    EXPECT_EQ(text.CharacterCount(), 5);
    // Glyphs sit inside the rectangle's left and top edges (top-left alignment).
    const Vector3 first = FirstVertex(0);
    // The 300 x 60 field spans x 250..550 and y 270..330; one pixel of slack is allowed at the
    // left edge.
    EXPECT_GE(first.x, 250 - 1);
    EXPECT_LE(first.y, 330);

    // Limits the drawn glyphs without changing the text, leaving 2 * 6 indices.
    text.VisibleCharacters = 2;
    batch.Clear();
    Events().Draw(batch);
    EXPECT_EQ(Command(0).indexCount, 2u * 6u);
    EXPECT_GT(text.PreferredWidth(), 0);
}

}  // namespace
}  // namespace Engine::UiTesting
