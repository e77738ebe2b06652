/*
 * Checks which object a pointer reaches and which events follow. Simple cases ask Events().Raycast
 * through HitName, while the others submit pointer samples and watch button clicks or the Recorder
 * log. The log is one list shared by every recorder, so it shows the order of events across
 * objects, and the fixture empties it before each test. The tests cover sorting between and within
 * canvases, groups, masks, transparent pixels, nested and world-space canvases, and a drag that
 * takes a press from a button.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiFixture.h"

namespace Engine::UiTesting {
namespace {

// Records every pointer event it receives, with its object's name.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    // A function-local static, so recorders on different objects append to the same list and their
    // relative order is kept.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    void PointerEntered(const PointerEvent&) override { Log().push_back("enter " + Name()); }
    void PointerExited(const PointerEvent&) override { Log().push_back("exit " + Name()); }
    void PointerPressed(const PointerEvent&) override { Log().push_back("down " + Name()); }
    void PointerReleased(const PointerEvent&) override { Log().push_back("up " + Name()); }
    void PointerClicked(const PointerEvent&) override { Log().push_back("click " + Name()); }
};

class EventRoutingTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The log outlives a test, and entries left by an earlier one would break the exact
        // comparisons.
        Recorder::Log().clear();
    }
    // A full-screen image with a recorder on its own canvas.
    Image& Panel(Canvas& canvas, const char* name) {
        // Anchors at opposite corners with no size delta stretch the panel over its whole canvas.
        LayoutRect& r = MakeRect(name, canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        r.Owner().AddComponent<Recorder>();
        return *r.Owner().AddComponent<Image>();
    }
    std::string HitName(Vector2 p) {
        // Asks for the topmost hit without submitting a pointer, so the recorders take no part in
        // it. A null result means nothing was hit.
        SceneObject* o = Events().Raycast(p);
        return o ? o->Name() : "none";
    }
};

TEST_F(EventRoutingTest, HigherSortingOrderWinsWhateverTheCreationOrder) {
    // Created before the canvas it has to cover, so going by creation order would give the wrong
    // panel.
    Canvas& front = MakeCanvas("Front", 5);
    Canvas& back = MakeCanvas("Back", 0);
    Panel(front, "FrontPanel");
    Panel(back, "BackPanel");
    EXPECT_EQ(HitName({400, 300}), "FrontPanel");

    // The new order counts from the next raycast, without a frame in between.
    front.SortingOrder = -1;
    EXPECT_EQ(HitName({400, 300}), "BackPanel");
}

TEST_F(EventRoutingTest, LaterSiblingIsOnTopWithinACanvas) {
    Canvas& c = MakeCanvas("Canvas");
    Panel(c, "First");
    Image& second = Panel(c, "Second");
    EXPECT_EQ(HitName({10, 10}), "Second");
    // Moving it to the front of the sibling list puts it underneath, because later siblings lie on
    // top.
    second.Node().SetAsFirstSibling();
    EXPECT_EQ(HitName({10, 10}), "First");
}

TEST_F(EventRoutingTest, CanvasGroupsThatDoNotBlockAndNonTargetsLetPointersThrough) {
    Canvas& front = MakeCanvas("Front", 5);
    Canvas& back = MakeCanvas("Back", 0);
    Image& overlay = Panel(front, "Overlay");
    Panel(back, "Behind");
    // A group on the canvas object affects everything below it.
    auto* group = front.Owner().AddComponent<CanvasGroup>();
    // The panel stays visible and active, but the pointer passes through to the canvas behind.
    group->BlocksTouches = false;
    EXPECT_EQ(HitName({400, 300}), "Behind");

    group->BlocksTouches = true;
    EXPECT_EQ(HitName({400, 300}), "Overlay");
    // The same result by another route: the flag affects this one graphic, while the group affects
    // everything below it.
    overlay.RaycastTarget = false;
    EXPECT_EQ(HitName({400, 300}), "Behind");

    // A group that ignores its parents blocks again even under a group that does not.
    overlay.RaycastTarget = true;
    group->BlocksTouches = false;
    auto* own = overlay.Owner().AddComponent<CanvasGroup>();
    own->IgnoreParentGroups = true;
    EXPECT_EQ(HitName({400, 300}), "Overlay");

    // Invisible but blocking still takes the pointer; an inactive object does not.
    own->Alpha = 0;
    EXPECT_EQ(HitName({400, 300}), "Overlay");
    overlay.Owner().SetActive(false);
    EXPECT_EQ(HitName({400, 300}), "Behind");
}

TEST_F(EventRoutingTest, NonInteractableGroupBlocksButButtonsDoNotClick) {
    Canvas& c = MakeCanvas("Canvas");
    auto& button = MakeWith<Button>("Button", c, {0, 0}, {200, 100});
    button.Owner().AddComponent<Image>();
    int clicks = 0;
    button.OnClick.Subscribe([&] { ++clicks; });
    Tap({400, 300});
    EXPECT_EQ(clicks, 1);

    // Set on the canvas object, it reaches the button through the hierarchy without touching the
    // button's own setting.
    c.Owner().AddComponent<CanvasGroup>()->Interactable = false;
    Tap({400, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.IsInteractable());
    // A fresh pointer id. The button refuses clicks but still counts as UI under the pointer, so
    // the press doesn't fall through to what lies behind.
    Events().SubmitPointer(3, {400, 300}, true);
    EXPECT_TRUE(Events().IsPointerOverUI(3));
}

TEST_F(EventRoutingTest, PointerOverUiIsPerPointer) {
    Canvas& c = MakeCanvas("Canvas");
    MakeWith<Image>("Corner", c, {-350, -250}, {100, 100});  // covers (0..100, 0..100)
    Events().SubmitPointer(1, {50, 50}, true);
    Events().SubmitPointer(2, {500, 500}, true);
    EXPECT_TRUE(Events().IsPointerOverUI(1));
    EXPECT_FALSE(Events().IsPointerOverUI(2));
    EXPECT_FALSE(Events().IsPointerOverUI(7));  // never seen
    // Without an id the question is whether any known pointer is over the UI; pointer 1 is.
    EXPECT_TRUE(Events().IsPointerOverUI());
    Events().RemovePointer(1);
    EXPECT_FALSE(Events().IsPointerOverUI(1));
    // Pointer 2 is still down, but over empty space.
    EXPECT_FALSE(Events().IsPointerOverUI());
    // Reports while the UI input is off are ignored.
    Events().SetInputEnabled(false);
    Events().SubmitPointer(1, {50, 50}, true);
    EXPECT_FALSE(Events().IsPointerOverUI(1));
}

TEST_F(EventRoutingTest, EnterPressReleaseClickAndExitInOrder) {
    Canvas& c = MakeCanvas("Canvas");
    LayoutRect& parent = MakeRect("Parent", c, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The parent has a recorder but no graphic, so it can't be hit itself; its enter and exit come
    // from the child.
    parent.Owner().AddComponent<Recorder>();
    LayoutRect& child = MakeRect("Child", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    child.Owner().AddComponent<Recorder>();
    child.Owner().AddComponent<Image>();

    Events().SubmitPointer(0, {400, 300}, false);  // hover
    Events().SubmitPointer(0, {400, 300}, true);
    Events().SubmitPointer(0, {405, 300}, true);  // below the drag threshold
    Events().SubmitPointer(0, {405, 300}, false);
    Events().SubmitPointer(0, {10, 10}, false);  // off the child: nothing is hit there
    // Enter runs from the outer object to the inner and exit the other way round. Down, up and
    // click go to the child and aren't repeated on the parent.
    const std::vector<std::string> expected = {"enter Parent", "enter Child", "down Child", "up Child",
                                               "click Child",  "exit Child",  "exit Parent"};
    EXPECT_EQ(Recorder::Log(), expected);

    // Released elsewhere: up goes to the pressed object, no click.
    Recorder::Log().clear();
    Events().SubmitPointer(0, {400, 300}, true);
    Events().SubmitPointer(0, {10, 10}, false);
    // There was no hover first, so the press itself brings the enters. One sample then both moves
    // off and releases: the exits are reported before the up.
    const std::vector<std::string> elsewhere = {"enter Parent", "enter Child", "down Child",
                                                "exit Child",   "exit Parent", "up Child"};
    EXPECT_EQ(Recorder::Log(), elsewhere);
}

TEST_F(EventRoutingTest, MasksAndAlphaThresholdLimitHits) {
    Canvas& c = MakeCanvas("Canvas");
    // The window covers x 300..500. The child covers x 200..600, so x 250 is on the child but
    // outside the mask.
    LayoutRect& window = MakeRect("Window", c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    window.Owner().AddComponent<RectMask>();
    // A child twice the window's width: only its middle is inside the mask.
    auto& wide = MakeWith<Image>("Wide", window, {0, 0}, {400, 100});
    EXPECT_EQ(HitName({400, 300}), "Wide");
    EXPECT_EQ(HitName({250, 300}), "none");

    // Left half transparent, right half opaque.
    auto texture = std::make_shared<Texture>(2, 1, Color32{255, 255, 255, 255});
    // Pixel 0 is the left one, stretched over x 200..400 of the image.
    texture->SetPixel(0, 0, {255, 255, 255, 0});
    wide.SetSprite(std::make_shared<Sprite>(texture));
    // Passing true keeps the image where it is on screen while it leaves the mask, so the
    // following hits depend on its pixels alone.
    wide.Node().SetParent(&c.Node(), true);
    wide.AlphaHitTestMinimumThreshold = 0.5f;
    // 50 of 400 pixels along is 0.125 of the texture, on the transparent pixel, whose alpha of 0
    // is below 0.5. At x 550 the position is 0.875, on the opaque one.
    EXPECT_EQ(HitName({250, 300}), "none");
    EXPECT_EQ(HitName({550, 300}), "Wide");
    // With a threshold of 0 even a fully transparent pixel takes the pointer.
    wide.AlphaHitTestMinimumThreshold = 0;
    EXPECT_EQ(HitName({250, 300}), "Wide");
}

TEST_F(EventRoutingTest, NestedCanvasWithOverrideSortingRisesAboveItsParent) {
    Canvas& game = MakeCanvas("Game", 0);
    Canvas& hud = MakeCanvas("Hud", 3);
    Panel(hud, "HudPanel");
    SceneObject& menuObject = W().CreateObject("Menu", &game.Node());
    // Added to a child of another canvas, which makes it nested, so its rectangle has to be
    // stretched by hand here.
    auto* menu = menuObject.AddComponent<Canvas>();
    LayoutRect& menuRect = menu->Layout();
    menuRect.SetAnchors({0, 0}, {1, 1});
    menuRect.SetSizeDelta({0, 0});
    Panel(*menu, "MenuPanel");
    EXPECT_EQ(HitName({400, 300}), "HudPanel");  // draws with its parent (order 0)
    // The order of 4 beats the Hud's 3 once the override is on; without it the menu keeps to its
    // parent's order of 0.
    menu->OverrideSorting = true;
    menu->SortingOrder = 4;
    EXPECT_EQ(HitName({400, 300}), "MenuPanel");
}

TEST_F(EventRoutingTest, WorldSpaceCanvasIsHitThroughItsCameraAndUnderOverlays) {
    SceneObject& eye = W().CreateObject("Eye");
    auto* camera = eye.AddComponent<Camera>();
    Canvas& world = MakeCanvas("World", 10);
    world.RenderMode = CanvasRenderMode::WorldSpace;
    world.WorldCamera = camera;
    // 4 x 2 world units, ten units in front of the camera, which is why the corner at (10, 10)
    // misses it.
    world.Layout().SetSizeDelta({4, 2});
    world.Node().SetPosition({0, 0, 10});
    Panel(world, "Sign");
    EXPECT_EQ(HitName({400, 300}), "Sign");
    EXPECT_EQ(HitName({10, 10}), "none");  // the sign covers the middle of the view only

    // Behind the camera it cannot be hit.
    world.Node().SetPosition({0, 0, -10});
    EXPECT_EQ(HitName({400, 300}), "none");
    // Brought back into view so the overlay below has to win against a sign that can really be
    // hit.
    world.Node().SetPosition({0, 0, 10});

    // A screen overlay, even of a lower sorting order, lies over every world-space canvas.
    Canvas& hud = MakeCanvas("Hud", 0);
    Panel(hud, "Hud");
    EXPECT_EQ(HitName({400, 300}), "Hud");
}

TEST_F(EventRoutingTest, DragInAScrollViewTakesThePressAwayFromAButton) {
    Canvas& c = MakeCanvas("Canvas");
    LayoutRect& viewport = MakeRect("Viewport", c, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    viewport.Owner().AddComponent<Image>();
    auto* scroll = viewport.Owner().AddComponent<ScrollView>();
    LayoutRect& content = MakeRect("Content", viewport, {0, 0}, {1, 0}, {0, 0}, {0, 1200}, {0, 0});
    scroll->Content = &content;
    scroll->Horizontal = false;
    // Its centre is 100 above the content's bottom edge, so on screen it covers x 300..500 and y
    // 50..150.
    LayoutRect& buttonRect = MakeRect("Button", content, {0.5f, 0}, {0.5f, 0}, {0, 100}, {200, 100});
    buttonRect.Owner().AddComponent<Image>();
    auto& button = *buttonRect.Owner().AddComponent<Button>();
    int clicks = 0;
    button.OnClick.Subscribe([&] { ++clicks; });

    Events().SubmitPointer(0, {400, 100}, true);
    EXPECT_TRUE(button.IsPressed());
    // Ten pixels from the press; the checks wait for the next sample, which brings the total to
    // 40.
    Events().SubmitPointer(0, {400, 90}, true);
    Events().SubmitPointer(0, {400, 60}, true);  // 40 px: past the threshold
    EXPECT_TRUE(scroll->IsDragging());
    // Starting the drag ends the button's press. The release at (400, 60) is still over the
    // button, which moved along, so a kept press would have clicked.
    EXPECT_FALSE(button.IsPressed());
    Events().SubmitPointer(0, {400, 60}, false);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll->IsDragging());

    // The content (taller than the view) followed the pointer down by 40; the button with it.
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, -40);
    // The button now covers y 10..110, and a plain tap at its centre clicks again: the drag left
    // no lasting effect on it.
    Tap({400, 60});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Engine::UiTesting
