/*
 * Places UI elements on an 800 by 600 canvas and checks what the layout helpers report about
 * visibility, size, corners, overlap and scrolling. Element puts pivot and anchors at the
 * bottom-left corner, so a position and a size give the covered screen area directly. The canvas
 * layout has to be applied after the screen size is set and before elements are measured. The
 * tests read results right after each change, without stepping the world.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/ScrollView.h"
#include "framework/Helpers/Extensions/LayoutRectExtensions.h"
#include "framework/Helpers/Extensions/ScrollRectExtensions.h"

using Engine::Vector2;
using Visible = LayoutRectExtensions::VisibleOnScreen;

namespace {

class LayoutRectExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::Application::SetScreenSize(800, 600);
        auto& root = Engine::World::Current().CreateObject("Canvas");
        canvas = root.AddComponent<Engine::Canvas>();
        canvas->ApplyScreenLayout();
    }
    void TearDown() override { Engine::World::Reset(); }

    // An element with its pivot and anchors at the canvas's bottom-left corner.
    Engine::LayoutRect* Element(Vector2 position, Vector2 size) {
        auto& object = Engine::World::Current().CreateObject("Element", &canvas->Node());
        // The new child may already have a layout rectangle, so it is looked up first and added
        // only when there is none.
        auto* rect = object.GetComponent<Engine::LayoutRect>();
        if (!rect) rect = object.AddComponent<Engine::LayoutRect>();
        rect->SetAll({0, 0}, {0, 0}, {0, 0}, position, size);
        return rect;
    }

    Engine::Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(LayoutRectExtensionsTest, VisibilityOnScreen) {
    struct Case {
        Vector2 position, size;
        Visible expected;
    };
    // On each axis an element counts as fully visible when it lies inside the screen or covers its
    // whole length. The tall case runs from y = -50 to 650 and so covers 0 to 600; the wide one
    // runs from x = -10 to 810 and covers 0 to 800. An element that merely sticks out on one side
    // is partially visible.
    for (const Case c : {Case{{600, 100}, {100, 100}, Visible::fully},
                         Case{{700, 100}, {100, 100}, Visible::partially},  // the right edge is excluded
                         Case{{-50, 100}, {100, 100}, Visible::partially}, Case{{900, 100}, {100, 100}, Visible::no},
                         Case{{800, 100}, {100, 100}, Visible::no},     // touching the edge from outside
                         Case{{100, -50}, {100, 700}, Visible::fully},  // taller than the screen, inside across
                         Case{{-10, 100}, {820, 50}, Visible::fully}}) {
        Engine::LayoutRect* rect = Element(c.position, c.size);
        EXPECT_EQ(LayoutRectExtensions::GetVisibleOnScreen(*rect), c.expected) << c.position.x << "," << c.position.y;
        EXPECT_EQ(LayoutRectExtensions::IsFullyVisibleOnScreen(*rect), c.expected == Visible::fully);
        // "Partially" includes fully visible elements: the check is true for everything except no.
        EXPECT_EQ(LayoutRectExtensions::IsPartiallyVisibleOnScreen(*rect), c.expected != Visible::no);
    }
    Engine::LayoutRect* corner = Element({700, 500}, {200, 200});
    // The element covers x 700 to 900 and y 500 to 700, so only its corner at (700, 500) is on the
    // screen.
    EXPECT_EQ(LayoutRectExtensions::CountCornersVisibleOnScreen(*corner), 1);
    // An inactive element counts as not visible, wherever it stands.
    corner->Owner().SetActive(false);
    EXPECT_EQ(LayoutRectExtensions::GetVisibleOnScreen(*corner), Visible::no);
    EXPECT_EQ(LayoutRectExtensions::CountCornersVisibleOnScreen(*corner), 0);
}

TEST_F(LayoutRectExtensionsTest, SizeChangesAroundThePivotAndCornersLandWhereAsked) {
    Engine::LayoutRect* rect = Element({100, 100}, {100, 50});
    // With the pivot in the middle, a new size grows to both sides. The first rectangle is taken
    // after this change so that only SetSize lies between the two measurements.
    rect->SetPivot({0.5f, 0.5f});
    const Engine::Rect before = LayoutRectExtensions::GetWorldRect(*rect);
    LayoutRectExtensions::SetSize(*rect, {200, 50});
    const Engine::Rect after = LayoutRectExtensions::GetWorldRect(*rect);
    EXPECT_FLOAT_EQ(after.width, 200);
    EXPECT_FLOAT_EQ(after.Center().x, before.Center().x);
    LayoutRectExtensions::SetHeight(*rect, 80);
    EXPECT_FLOAT_EQ(rect->Size().y, 80);

    LayoutRectExtensions::SetBottomLeftPosition(*rect, {10, 20});
    // The local position is that of the pivot, so a bottom-left corner at (10, 20) puts it at 10 +
    // 100 = 110 and 20 + 40 = 60.
    EXPECT_FLOAT_EQ(rect->Node().LocalPosition().x, 10 + 0.5f * 200);
    EXPECT_FLOAT_EQ(rect->Node().LocalPosition().y, 20 + 0.5f * 80);
    LayoutRectExtensions::SetRightTopPosition(*rect, {10, 20});
    // For the top-right corner the half size is subtracted: 10 - 100 = -90 and 20 - 40 = -20.
    EXPECT_FLOAT_EQ(rect->Node().LocalPosition().x, 10 - 0.5f * 200);
    EXPECT_FLOAT_EQ(rect->Node().LocalPosition().y, 20 - 0.5f * 80);
}

TEST_F(LayoutRectExtensionsTest, OverlapIsStrict) {
    Engine::LayoutRect* a = Element({0, 0}, {100, 100});
    Engine::LayoutRect* b = Element({100, 0}, {100, 100});
    Engine::LayoutRect* c = Element({99, 0}, {100, 100});
    // The first element ends at x = 100, where the second begins, and a shared edge is no overlap.
    // The third starts at 99 and overlaps by one unit.
    EXPECT_FALSE(LayoutRectExtensions::WorldSpaceOverlaps(*a, *b));
    EXPECT_TRUE(LayoutRectExtensions::WorldSpaceOverlaps(*a, *c));
}

TEST_F(LayoutRectExtensionsTest, CentringContentThatFitsTheViewportKeepsThePosition) {
    auto& object = Engine::World::Current().CreateObject("Scroll", &canvas->Node());
    auto* scroll = object.AddComponent<Engine::ScrollView>();
    scroll->Viewport = Element({0, 0}, {200, 200});
    // The content is as wide as the viewport, which leaves nothing to scroll across. Dividing by
    // that zero width is what could produce a NaN in x.
    scroll->Content = Element({0, 0}, {200, 600});
    scroll->SetNormalizedPosition({0.3f, 0.5f});
    ScrollRectExtensions::CenterLocalPositionInView(*scroll, {100, 400});
    const Vector2 p = scroll->NormalizedPosition();
    EXPECT_FALSE(std::isnan(p.x));
    // Half the viewport, 100, is taken from the target at 400 to centre it. Of the 600 high
    // content 400 can scroll, so the result is 300 / 400 = 0.75.
    EXPECT_FLOAT_EQ(p.y, (400 - 100) / 400.0f);
}
