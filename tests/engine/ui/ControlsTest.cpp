/*
 * Drives buttons, toggles, sliders and scroll views with pointer samples and checks the values,
 * tints and layout that result. Samples sent through Events() take effect inside the call, while
 * fades, spring-back and inertia advance when W().Step runs a frame, so each test picks its mix of
 * the two. ControlsTest supplies a button whose states can be told apart by colour. ScrollViewTest
 * builds on it with a ready viewport and content that its tests share through member pointers.
 * Coordinates are screen pixels with y upwards, and (400, 300) is the screen centre.
 */
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/core/Time.h"
#include "tests/engine/ui/UiFixture.h"

namespace Engine::UiTesting {
namespace {

class ControlsTest : public UiFixture {
protected:
    // A 200 x 100 button with an image in the screen centre, colours that tell states apart.
    Button& MakeButton(Canvas& c, Vector2 position = {0, 0}) {
        // Covers x 300..500 and y 250..350 at the default position, so (400, 300) hits the button
        // and (10, 10) misses it.
        LayoutRect& r = MakeRect("Button", c, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {200, 100});
        // The tests don't assign TargetGraphic, so TintOf depends on the button taking up this
        // image from its own object.
        r.Owner().AddComponent<Image>();
        auto* b = r.Owner().AddComponent<Button>();
        b->Colors.normal = Color(1, 1, 1, 1);
        b->Colors.highlighted = Color(0.9f, 0.9f, 0.9f, 1);
        b->Colors.pressed = Color(0.5f, 0.5f, 0.5f, 1);
        b->Colors.selected = Color(0.8f, 0.8f, 1, 1);
        b->Colors.disabled = Color(0.4f, 0.4f, 0.4f, 0.5f);
        // With no fade the tint reaches the state's colour within the call that changes the state,
        // which lets tests compare it without stepping a frame.
        b->Colors.fadeDuration = 0;
        return *b;
    }
    static Color TintOf(Button& b) { return b.TargetGraphic->Tint(); }
};

TEST_F(ControlsTest, ButtonTintFollowsStatesAndClicksOnRelease) {
    Canvas& c = MakeCanvas("Canvas");
    Button& b = MakeButton(c);
    int clicks = 0;
    b.OnClick.Subscribe([&] { ++clicks; });
    W().Step(0.016f);

    // One row is a pointer sample with the state expected right after it. The rows form one
    // continuous gesture, so each depends on those before it and can't be reordered or dropped
    // alone.
    struct Stepper {
        Vector2 position;
        bool down;
        ControlState state;
        // Running total since the start, not the clicks of this row.
        int clicks;
    } steps[] = {
        {{10, 10}, false, ControlState::Normal, 0},
        {{400, 300}, false, ControlState::Highlighted, 0},
        {{400, 300}, true, ControlState::Pressed, 0},
        {{10, 10}, true, ControlState::Selected, 0},  // dragged off while pressed
        {{400, 300}, true, ControlState::Pressed, 0},
        {{400, 300}, false, ControlState::Selected, 1},
        {{10, 10}, true, ControlState::Normal, 1},  // a press elsewhere clears the selection
        {{10, 10}, false, ControlState::Normal, 1},
    };
    for (const Stepper& s : steps) {
        Events().SubmitPointer(0, s.position, s.down);
        EXPECT_EQ(b.CurrentState(), s.state) << s.position.x << " down " << s.down;
        // Checks the colour actually shown, since CurrentState could be right while the graphic
        // still carries an old tint.
        EXPECT_EQ(TintOf(b), b.StateColor(s.state));
        EXPECT_EQ(clicks, s.clicks);
    }

    // Takes effect without a frame step. The tap that follows would raise the count to 2 if the
    // disabled button still clicked.
    b.SetInteractable(false);
    EXPECT_EQ(TintOf(b), b.Colors.disabled);
    Tap({400, 300});
    EXPECT_EQ(clicks, 1);
}

// A colour changed while its state holds shows too: at once when asked, or with the next frame.
TEST_F(ControlsTest, AStateColourChangedInPlaceShows) {
    Canvas& c = MakeCanvas("Canvas");
    Button& b = MakeButton(c);
    W().Step(0.016f);
    ASSERT_EQ(b.CurrentState(), ControlState::Normal);
    b.Colors.normal = Color(1, 0.8f, 0.2f, 1);
    // The state stays Normal here, so no transition would bring the new colour in; this call
    // applies it at once because the fade lasts 0 seconds.
    b.RefreshState();
    EXPECT_EQ(TintOf(b), Color(1, 0.8f, 0.2f, 1));
    b.Colors.normal = Color(0.1f, 0.2f, 0.3f, 1);
    b.Colors.fadeDuration = 0.1f;
    // No RefreshState this time. The first frame lets the button notice the edited colour, and the
    // second, at 0.2 s, outlasts the 0.1 s fade so the tint ends on its target.
    W().Step(0.016f);
    W().Step(0.2f);
    EXPECT_NEAR(TintOf(b).r, 0.1f, 1e-6f);
    EXPECT_NEAR(TintOf(b).b, 0.3f, 1e-6f);
}

TEST_F(ControlsTest, StateColoursFadeOverUnscaledTimeWithTheMultiplier) {
    Canvas& c = MakeCanvas("Canvas");
    Button& b = MakeButton(c);
    b.Colors.fadeDuration = 0.1f;
    W().Step(0.016f);
    Time::SetTimeScale(0);  // a paused game still animates its menus
    // The press starts the fade but doesn't move it: the tint is still the normal white until a
    // frame passes.
    Events().SubmitPointer(0, {400, 300}, true);
    EXPECT_EQ(TintOf(b), Color(1, 1, 1, 1));
    // Half of the 0.1 s fade from 1 to 0.5 gives 0.75, although the time scale is 0.
    W().Step(0.05f);
    EXPECT_NEAR(TintOf(b).r, 0.75f, 1e-4f);
    // The total is now 0.11 s, past the end of the fade, so the tint must stop at 0.5 and not
    // overshoot.
    W().Step(0.06f);
    EXPECT_NEAR(TintOf(b).r, 0.5f, 1e-6f);
    // The time scale is static state that outlives this test, so it has to be put back. The checks
    // above are EXPECTs, which carry on after a failure and still reach this line.
    Time::SetTimeScale(1);

    // Pressed gives 0.5 * 3 = 1.5 and disabled 0.4 * 3 = 1.2, both cut to 1. The disabled alpha of
    // 0.5 becomes 1 as well, so the multiplier covers alpha too.
    b.Colors.colorMultiplier = 3;
    EXPECT_EQ(b.StateColor(ControlState::Pressed), Color(1, 1, 1, 1));  // clamped per channel
    EXPECT_EQ(b.StateColor(ControlState::Disabled), Color(1, 1, 1, 1));
}

TEST_F(ControlsTest, ToggleFlipsOnClickAndGroupsKeepOneOn) {
    Canvas& c = MakeCanvas("Canvas");
    auto& groupObject = W().CreateObject("Group", &c.Node());
    auto* group = groupObject.AddComponent<ToggleGroup>();
    auto makeToggle = [&](const char* name, Vector2 pos, bool on) -> Toggle& {
        LayoutRect& r = MakeRect(name, c, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {50, 50});
        r.Owner().AddComponent<Image>();
        // Stretched over the toggle with a size delta of -10, which makes the check 40 x 40 inside
        // the 50 x 50 box.
        LayoutRect& check = MakeRect("Check", r, {0, 0}, {1, 1}, {0, 0}, {-10, -10});
        auto* checkImage = check.Owner().AddComponent<Image>();
        auto* t = r.Owner().AddComponent<Toggle>();
        t->CheckGraphic = checkImage;
        // Sets the starting value silently, so the change lists hold nothing but what the taps
        // cause.
        t->SetIsOnWithoutNotify(on);
        return *t;
    };
    // A is centred at x 300 and B at x 500, the two points tapped below.
    Toggle& a = makeToggle("A", {-100, 0}, true);
    Toggle& b = makeToggle("B", {100, 0}, false);
    std::vector<bool> changesA, changesB;
    a.OnValueChanged.Subscribe([&](bool v) { changesA.push_back(v); });
    b.OnValueChanged.Subscribe([&](bool v) { changesB.push_back(v); });

    Tap({300, 300});
    EXPECT_FALSE(a.IsOn());
    // The check mark is hidden by disabling its graphic.
    EXPECT_FALSE(a.CheckGraphic->Enabled());
    Tap({300, 300});
    EXPECT_TRUE(a.IsOn());
    EXPECT_EQ(changesA, (std::vector<bool>{false, true}));

    // One toggle is on and one off when they join, so the group has nothing to settle yet.
    a.SetGroup(group);
    b.SetGroup(group);
    Tap({500, 300});
    EXPECT_TRUE(b.IsOn());
    EXPECT_FALSE(a.IsOn());
    // B reports one change. A was switched off by the group, not by a tap of its own.
    EXPECT_EQ(changesB, (std::vector<bool>{true}));
    // Clicking the one that is on keeps it on unless the group allows none.
    Tap({500, 300});
    EXPECT_TRUE(b.IsOn());
    group->AllowSwitchOff = true;
    Tap({500, 300});
    EXPECT_FALSE(b.IsOn());
    EXPECT_FALSE(group->AnyOn());
}

TEST_F(ControlsTest, SliderClampsRoundsAndFollowsThePointer) {
    Canvas& c = MakeCanvas("Canvas");
    LayoutRect& r = MakeRect("Slider", c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 20});
    r.Owner().AddComponent<Image>();
    LayoutRect& fillArea = MakeRect("FillArea", r, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Both x anchors start at 0 and the size delta is 0, so the fill's width comes from its
    // anchors alone. The slider shows its value by moving those anchors.
    LayoutRect& fill = MakeRect("Fill", fillArea, {0, 0}, {0, 1}, {0, 0}, {0, 0});
    fill.Owner().AddComponent<Image>();
    auto* slider = r.Owner().AddComponent<Slider>();
    slider->FillRect = &fill;
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    std::vector<float> changes;
    slider->OnValueChanged.Subscribe([&](float v) { changes.push_back(v); });

    slider->SetValue(12);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    slider->SetValue(-3);
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    slider->SetWholeNumbers(true);
    // Rounds to the nearest whole number, 3, where cutting off the fraction would give 2.
    slider->SetValue(2.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 3);
    // Moves the fill without raising an event: 4 of 10 puts the right anchor at 0.4, and the list
    // still ends with 3.
    slider->SetValueWithoutNotify(4);
    EXPECT_EQ(changes, (std::vector<float>{10, 0, 3}));
    EXPECT_EQ(fill.AnchorMax(), Vector2(0.4f, 1));

    // The slider spans x 200..600: a press at 500 is three quarters along, dragging to the start clamps.
    slider->SetWholeNumbers(false);
    // (500 - 200) / 400 = 0.75 of the range 0..10. Whole numbers had to be off, or 7.5 would be
    // rounded.
    Events().SubmitPointer(0, {500, 300}, true);
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
    // This point lies outside the slider, yet the held pointer keeps steering it.
    Events().SubmitPointer(0, {100, 300}, true);
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    Events().SubmitPointer(0, {100, 300}, false);
    EXPECT_FLOAT_EQ(fill.Size().x, 0);

    // The value is now measured from the right end: (600 - 500) / 400 = 0.25, so 2.5. The fill
    // grows from that side and its left anchor sits at 0.75.
    slider->Direction = SliderDirection::RightToLeft;
    Events().SubmitPointer(0, {500, 300}, true);
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    EXPECT_EQ(fill.AnchorMin(), Vector2(0.75f, 0));
}

TEST_F(ControlsTest, TogglesLoadedOnInOneGroupLeaveOnlyTheFirstOn) {
    Canvas& c = MakeCanvas("Canvas");
    auto* group = W().CreateObject("Group", &c.Node()).AddComponent<ToggleGroup>();
    // As the content loader builds objects: fields set before the creation hooks run.
    W().BeginConstruction();
    std::vector<SceneObject*> roots;
    std::vector<Toggle*> toggles;
    for (const char* name : {"A", "B", "C"}) {
        SceneObject& o = W().CreateObject(name, &c.Node());
        auto* t = o.AddComponent<Toggle>();
        // Writing through the type's fields bypasses SetIsOn and SetGroup, so three toggles claim
        // to be on in one group before it has had a chance to turn any off.
        const TypeInfo& type = Toggle::StaticType();
        *static_cast<bool*>(type.FindField("IsOn")->pointer(t)) = true;
        *static_cast<Ref<ToggleGroup>*>(type.FindField("Group")->pointer(t)) = group;
        toggles.push_back(t);
        roots.push_back(&o);
    }
    // The roots are passed in creation order, and the first toggle is the one that stays on.
    W().EndConstruction(roots);
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_FALSE(toggles[2]->IsOn());
    // Toggles that were turned off remain members, which the switch from A to C below relies on.
    EXPECT_EQ(group->Toggles().size(), 3u);
    toggles[2]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->IsOn());
}

class ScrollViewTest : public ControlsTest {
protected:
    // A 400 x 300 viewport in the screen centre over 400 x 1200 content, scrolled to the bottom.
    void SetUp() override {
        // The base fixture has to be ready before MakeCanvas is used.
        ControlsTest::SetUp();
        Canvas& c = MakeCanvas("Canvas");
        viewport = &MakeRect("Viewport", c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
        viewport->Owner().AddComponent<Image>();
        scroll = viewport->Owner().AddComponent<ScrollView>();
        // Anchored to the viewport's bottom edge with its pivot at the bottom left.
        // AnchoredPosition().y is therefore 0 at the bottom and -(1200 - 300) = -900 at the top.
        content = &MakeRect("Content", *viewport, {0, 0}, {1, 0}, {0, 0}, {0, 1200}, {0, 0});
        scroll->Content = content;
        scroll->Horizontal = false;
        // Off so that the content stops with the pointer; the inertia test turns it back on.
        scroll->Inertia = false;
        scroll->OnValueChanged.Subscribe([this](Vector2 p) { changes.push_back(p.y); });
        // This frame must not raise OnValueChanged, since the first test expects the list to be
        // empty after it.
        W().Step(0.016f);
    }
    LayoutRect* viewport = nullptr;
    LayoutRect* content = nullptr;
    ScrollView* scroll = nullptr;
    std::vector<float> changes;
};

TEST_F(ScrollViewTest, NormalizedPositionMapsTheHiddenPart) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, -900);
    // Second move within one frame. One event follows for both, carrying the last value, 0.5.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, -450);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f);
    EXPECT_TRUE(changes.empty());  // raised after the updates of the frame
    W().Step(0.016f);
    EXPECT_EQ(changes, (std::vector<float>{0.5f}));
    W().Step(0.016f);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(ScrollViewTest, DraggingPastTheEndStretchesThenSpringsBack) {
    // Drag up by 100 from the bottom: the content would leave a gap below, so it lags.
    Events().SubmitPointer(0, {400, 200}, true);
    // Without resistance the content would sit at 100; the checks accept anything strictly between
    // 0 and 100.
    Events().SubmitPointer(0, {400, 300}, true);
    const float stretched = content->AnchoredPosition().y;
    EXPECT_GT(stretched, 0);
    EXPECT_LT(stretched, 100);
    Events().SubmitPointer(0, {400, 300}, false);
    // Gives the spring 60 * 0.016 = 0.96 s to settle.
    for (int i = 0; i < 60; ++i) W().Step(0.016f);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);

    // Clamped views never leave their bounds.
    scroll->MovementType = ScrollMovement::Clamped;
    Events().SubmitPointer(0, {400, 200}, true);
    Events().SubmitPointer(0, {400, 300}, true);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f);
    // The same drag goes on. The offset counts from the press at y 200, giving -100; counting from
    // the clamped point at 300 would give -200.
    Events().SubmitPointer(0, {400, 100}, true);
    EXPECT_NEAR(content->AnchoredPosition().y, -100, 0.5f);
    Events().SubmitPointer(0, {400, 100}, false);
}

TEST_F(ScrollViewTest, InertiaCarriesAReleasedFlickAndDies) {
    scroll->Inertia = true;
    // Starts in the middle, at -450, to leave room for the flick before an end is reached.
    scroll->SetVerticalNormalizedPosition(0.5f);
    W().Step(0.016f);
    Events().SubmitPointer(0, {400, 300}, true);
    // Each 20 px move gets its own frame, because the speed needs elapsed time: 20 / 0.016 is 1250
    // px per second downwards.
    for (int i = 1; i <= 5; ++i) {
        Events().SubmitPointer(0, {400, 300.0f - 20 * i}, true);
        W().Step(0.016f);
    }
    Events().SubmitPointer(0, {400, 200}, false);
    const float released = content->AnchoredPosition().y;
    EXPECT_LT(scroll->Velocity().y, 0);
    W().Step(0.016f);
    EXPECT_LT(content->AnchoredPosition().y, released);
    // About 9.6 s, long enough for the motion to end. The velocity must then be exactly zero, not
    // merely small.
    for (int i = 0; i < 600; ++i) W().Step(0.016f);
    EXPECT_EQ(scroll->Velocity(), Vector2());
    EXPECT_GE(content->AnchoredPosition().y, -900 - 0.5f);  // elastic keeps it inside at rest
}

}  // namespace
}  // namespace Engine::UiTesting
