/*
 * Checks how rectangles under a canvas get their size and world corners from anchors, pivot,
 * offsets and the canvas scale factor. Some tests change one input and read the result back at
 * once; those on screen resizes, moved nodes and controllers also call Events().UpdateLayout(),
 * which runs a layout pass. Corner arrays go clockwise from the bottom-left, so indices 0 and 2
 * give the whole extent. Corners are in screen pixels, while sizes, offsets and anchored positions
 * are in the units of the parent.
 */
#include <cmath>

#include "engine/ui/ILayoutController.h"
#include "tests/engine/ui/UiFixture.h"

namespace Engine::UiTesting {
namespace {

// Caps its rectangle's height, as a size-limiting layout controller does.
class HeightCap : public Component, public ILayoutController {
public:
    float Max = 50;
    // Counts the callbacks of both axes together, so one full controller run adds 2.
    int calls = 0;
    void SetLayoutHorizontal() override { ++calls; }
    void SetLayoutVertical() override {
        ++calls;
        auto* r = Owner().GetComponent<LayoutRect>();
        // Acts only above Max, so a rectangle already within the cap keeps its size delta.
        if (r->Size().y > Max) r->SetSizeWithCurrentAnchors(LayoutRect::Axis::Vertical, Max);
    }
};

class LayoutRectTest : public UiFixture {
protected:
    // A 1600 x 1200 screen under an 800 x 600 reference: scale factor 2.
    Canvas& ScaledCanvas() {
        Application::SetScreenSize(1600, 1200);
        Canvas& c = MakeCanvas("Canvas");
        c.ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
        c.ReferenceResolution = {800, 600};
        // Applies the mode and reference size now, so that a test can read sizes without running a
        // layout pass first.
        c.ApplyScreenLayout();
        return c;
    }
};

TEST_F(LayoutRectTest, ScaledCanvasCoversTheScreenAtReferenceSize) {
    Canvas& c = ScaledCanvas();
    // Both axes agree here (1600 / 800 and 1200 / 600 are 2), so the match weight makes no
    // difference.
    EXPECT_FLOAT_EQ(c.EffectiveScaleFactor(), 2);
    EXPECT_EQ(c.Layout().Size(), Vector2(800, 600));
    Vector3 corners[4];
    c.Layout().GetWorldCorners(corners);
    ExpectNear(corners[0], {0, 0, 0});
    ExpectNear(corners[2], {1600, 1200, 0});
    const Rect pixels = c.PixelRect();
    EXPECT_EQ(pixels, Rect(0, 0, 1600, 1200));
}

TEST_F(LayoutRectTest, StretchAnchorsWithOffsetsGiveCornersInScreenPixels) {
    Canvas& c = ScaledCanvas();
    LayoutRect& panel = MakeRect("Panel", c, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel.SetOffsetMin({10, 20});
    panel.SetOffsetMax({-30, -40});

    // Offsets are measured from the stretched anchors, that is, from the canvas edges: 800 - 10 -
    // 30 = 760 and 600 - 20 - 40 = 540.
    EXPECT_EQ(panel.Size(), Vector2(760, 540));
    Vector3 corners[4];
    panel.GetWorldCorners(corners);
    // Bottom-left, top-left, top-right, bottom-right.
    ExpectNear(corners[0], {20, 40, 0});
    // The top edge is (600 - 40) * 2 = 1120 and the right edge is (800 - 30) * 2 = 1540.
    ExpectNear(corners[1], {20, 1120, 0});
    ExpectNear(corners[2], {1540, 1120, 0});
    ExpectNear(corners[3], {1540, 40, 0});
    EXPECT_EQ(panel.OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(panel.OffsetMax(), Vector2(-30, -40));
}

TEST_F(LayoutRectTest, PivotAndAnchoredPositionPlaceAPointAnchoredRect) {
    Canvas& c = ScaledCanvas();
    // Top-right anchor, top-right pivot, 10 units in from the corner.
    LayoutRect& badge = MakeRect("Badge", c, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1, 1});
    Vector3 corners[4];
    badge.GetWorldCorners(corners);
    // The pivot sits at (800 - 10, 600 - 10) = (790, 590) canvas units, doubled to pixels. The
    // opposite corner is 100 x 50 units further in: (690, 540), doubled.
    ExpectNear(corners[2], {1580, 1180, 0});
    ExpectNear(corners[0], {1380, 1080, 0});
    // The local rectangle is measured from the pivot, so a top-right pivot puts its minimum at
    // minus the full size.
    EXPECT_EQ(badge.GetRect(), Rect(-100, -50, 100, 50));

    // A pivot change keeps the anchored position: the rectangle moves around it.
    badge.SetPivot({0, 0});
    badge.GetWorldCorners(corners);
    ExpectNear(corners[0], {1580, 1180, 0});

    // Nested under a scaled and offset parent, the corners follow the parent's placement.
    LayoutRect& inner = MakeRect("Inner", badge, {0, 0}, {1, 1}, {0, 0}, {-20, -10});
    inner.GetWorldCorners(corners);
    // Inner is 80 x 40 and centred in the 100 x 50 badge, so it starts (10, 5) in from the badge's
    // corner at (790, 590). That is (800, 595) in canvas units, or (1600, 1190) in pixels.
    ExpectNear(corners[0], {1600, 1190, 0});
    ExpectNear(corners[2], {1760, 1270, 0});
}

TEST_F(LayoutRectTest, ScaleFactorRules) {
    // A 1600 x 600 screen over the 800 x 600 reference gives 2 by width and 1 by height. Match 0
    // takes the width and 1 the height; 0.5 blends them as powers, so the result is the square
    // root of 2 * 1, about 1.414, and not the plain average 1.5.
    struct Case {
        CanvasScaleMode mode;
        float factor, match;
        Vector2 screen;
        float expected;
    } cases[] = {
        {CanvasScaleMode::ConstantPixelSize, 1.5f, 0, {1234, 567}, 1.5f},
        {CanvasScaleMode::ConstantPixelSize, 0, 0, {1234, 567}, 1},  // a bad factor falls back to 1
        {CanvasScaleMode::ScaleWithScreenSize, 1, 0, {1600, 600}, 2},
        {CanvasScaleMode::ScaleWithScreenSize, 1, 1, {1600, 600}, 1},
        {CanvasScaleMode::ScaleWithScreenSize, 1, 0.5f, {1600, 600}, std::sqrt(2.0f)},
        {CanvasScaleMode::ScaleWithScreenSize, 1, 0.5f, {0, 600}, 1},  // no screen yet
    };
    for (const Case& k : cases)
        EXPECT_NEAR(Canvas::ComputeScaleFactor(k.mode, k.factor, {800, 600}, k.match, k.screen), k.expected, 1e-5f)
            << "screen " << k.screen.x << "x" << k.screen.y << " match " << k.match;
}

TEST_F(LayoutRectTest, SizeWithCurrentAnchorsGrowsAroundThePivot) {
    Canvas& c = MakeCanvas("Canvas");
    LayoutRect& bar = MakeRect("Bar", c, {0, 0.5f}, {1, 0.5f}, {0, 0}, {-100, 20}, {0, 0.5f});
    // The width is the anchor span plus the size delta: 800 - 100 = 700.
    EXPECT_EQ(bar.Size(), Vector2(700, 20));
    bar.SetSizeWithCurrentAnchors(LayoutRect::Axis::Horizontal, 300);
    EXPECT_EQ(bar.Size(), Vector2(300, 20));
    // The anchors stay stretched, so a width of 300 is stored as 300 - 800 = -500.
    EXPECT_EQ(bar.SizeDelta(), Vector2(-500, 20));
    Vector3 corners[4];
    bar.GetWorldCorners(corners);
    // Pivot at the left edge: the left edge stays on the anchor.
    ExpectNear(corners[0], {0, 290, 0});
    // The anchor height is 0.5 * 600 = 300, and the vertically centred pivot puts the lower edge
    // 10 below it, at 290.
    ExpectNear(corners[3], {300, 290, 0});
}

TEST_F(LayoutRectTest, ScreenResizeRelaysOutAndRaisesSizeChangedForStretchedChildrenOnly) {
    Canvas& c = MakeCanvas("Canvas");
    LayoutRect& stretched = MakeRect("Stretched", c, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    LayoutRect& fixed = MakeRect("Fixed", c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    int stretchedChanges = 0, fixedChanges = 0;
    // Subscribed once the rectangles are built, so the counters see only what changes from here
    // on.
    stretched.SizeChanged.Subscribe([&](LayoutRect&) { ++stretchedChanges; });
    fixed.SizeChanged.Subscribe([&](LayoutRect&) { ++fixedChanges; });

    Events().UpdateLayout();
    EXPECT_EQ(stretchedChanges, 0);
    Application::SetScreenSize(1024, 768);
    Events().UpdateLayout();
    // The second pass finds the same screen size, so it must not raise the event again.
    Events().UpdateLayout();
    EXPECT_EQ(stretchedChanges, 1);
    EXPECT_EQ(fixedChanges, 0);
    EXPECT_EQ(stretched.Size(), Vector2(1024, 768));
    Vector3 corners[4];
    fixed.GetWorldCorners(corners);
    // The anchor moves to the new centre (512, 384), and half the fixed size, 25, comes off each
    // axis.
    ExpectNear(corners[0], {487, 359, 0});
}

TEST_F(LayoutRectTest, MovingTheNodeDirectlyBecomesTheAnchoredPosition) {
    Canvas& c = MakeCanvas("Canvas");
    LayoutRect& r = MakeRect("R", c, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    // Screen-overlay canvases use screen pixels as world space, as floating labels expect.
    r.Node().SetPosition({120, 80, 0});
    // Read before any pass: the node's new position must show in the anchored position at once,
    // and the pass below must not put the old place back.
    EXPECT_EQ(r.AnchoredPosition(), Vector2(120, 80));
    Events().UpdateLayout();
    EXPECT_EQ(r.Node().Position(), Vector3(120, 80, 0));

    // Re-parenting keeps the world placement; the anchored position follows the new parent.
    LayoutRect& box = MakeRect("Box", c, {0, 0}, {0, 0}, {100, 50}, {40, 40}, {0, 0});
    r.Node().SetParent(&box.Node());
    Events().UpdateLayout();
    // The new anchor is the box's bottom-left corner at (100, 50), so the unchanged world point
    // gives (120 - 100, 80 - 50).
    EXPECT_EQ(r.AnchoredPosition(), Vector2(20, 30));
    EXPECT_EQ(r.Node().Position(), Vector3(120, 80, 0));
}

TEST_F(LayoutRectTest, ControllersRunOnceInTheNextPassAfterARebuildRequest) {
    Canvas& c = MakeCanvas("Canvas");
    LayoutRect& r = MakeRect("R", c, {0, 0}, {0, 0}, {0, 0}, {30, 80});
    auto* cap = r.Owner().AddComponent<HeightCap>();
    LayoutRect& child = MakeRect("Child", r, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Events().UpdateLayout();
    // Adding a controller and a child does not by itself ask for a controller run, even though a
    // pass has gone by.
    EXPECT_EQ(cap->calls, 0);
    r.MarkForRebuild();
    Events().UpdateLayout();
    // One call for each axis; the height set inside the callback does not start another run.
    EXPECT_EQ(cap->calls, 2);
    EXPECT_EQ(r.Size(), Vector2(30, 50));
    EXPECT_EQ(child.Size(), Vector2(30, 50));  // children laid out after the controller
    // The request was used up by the previous pass, so this one leaves the controller alone.
    Events().UpdateLayout();
    EXPECT_EQ(cap->calls, 2);
}

}  // namespace
}  // namespace Engine::UiTesting
