/*
 * Tests the helpers that react to layout and visibility: screen detection, automatic hiding,
 * scaling and limiting of rectangles, a one-shot image setter and the line geometry. Most tests
 * place an element on the fixture's canvas, move or resize it, let frames pass with Step and
 * compare what changed. The detectors write their events by name into one shared list, and Take
 * empties it, so each comparison sees only what happened since the last one.
 */
#include <string>
#include <vector>

#include "engine/content/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/UI/AlphaHitTestMinimumThresholdSetter.h"
#include "framework/UI/AutoHideNotifier.h"
#include "framework/UI/ContentScaler.h"
#include "framework/UI/LineUtils.h"
#include "framework/UI/OnScreenDetector.h"
#include "framework/UI/RectSizeLimiter.h"
#include "tests/framework/UI/UiTestFixture.h"

namespace KorVane::Tests {
namespace {

using Helpers::UI::AutoHideNotifier;
using Helpers::UI::LineUtils;
using Helpers::UI::OnScreenDetector;

// The 800 x 600 screen: a 100 x 100 element at the centre is fully on it.
constexpr Engine::Vector2 ON_SCREEN{0, 0};
// Covers x 330 to 430 while the screen ends at 400, so 70 of its 100 pixels are still visible.
constexpr Engine::Vector2 HALF_OFF{380, 0};
constexpr Engine::Vector2 OFF_SCREEN{1000, 0};

class LayoutAndVisibilityTest : public WidgetTest {
protected:
    template <class D>
    D& Detector(Engine::LayoutRect& rect) {
        auto* d = rect.Owner().AddComponent<D>();
        d->LayoutRect = &rect;
        // The subscriptions come after AddComponent, so anything raised while the component is
        // being added does not reach the list.
        d->OnScreenEnterEvent.Subscribe([this] { events.push_back("enter"); });
        d->OnScreenEnterFullEvent.Subscribe([this] { events.push_back("enter full"); });
        d->OnScreenExitFullEvent.Subscribe([this] { events.push_back("exit full"); });
        d->OnScreenExitEvent.Subscribe([this] { events.push_back("exit"); });
        return *d;
    }
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
};

TEST_F(LayoutAndVisibilityTest, DetectorReportsEachChangeInOrder) {
    Engine::LayoutRect& rect = Rect("Badge", OFF_SCREEN, {100, 100});
    Detector<OnScreenDetector>(rect);
    Step();
    EXPECT_TRUE(Take().empty());

    // Each row starts where the one before ended, so their order matters. Entering reports the
    // partial step before the full one and leaving reports them in reverse, even when a single
    // frame skips the half-visible state. The last row does not move and must stay silent.
    struct Move {
        Engine::Vector2 to;
        std::vector<std::string> raised;
    } moves[] = {
        {ON_SCREEN, {"enter", "enter full"}},  // off to fully in one frame
        {OFF_SCREEN, {"exit full", "exit"}},   // and straight off again
        {HALF_OFF, {"enter"}},
        {ON_SCREEN, {"enter full"}},
        {HALF_OFF, {"exit full"}},
        {OFF_SCREEN, {"exit"}},
        {OFF_SCREEN, {}},
    };
    for (const Move& m : moves) {
        rect.SetAnchoredPosition(m.to);
        Step();
        EXPECT_EQ(Take(), m.raised) << m.to.x;
    }
}

TEST_F(LayoutAndVisibilityTest, DetectorEnabledOnScreenRaisesEnterAtOnce) {
    Engine::LayoutRect& rect = Rect("Badge", ON_SCREEN, {100, 100});
    auto& detector = Detector<OnScreenDetector>(rect);
    detector.Owner().SetActive(false);
    // Throws away whatever adding and deactivating raised, so the next check sees only the events
    // of the activation, which come without a Step.
    Take();
    detector.Owner().SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter", "enter full"}));
    EXPECT_EQ(detector.IsVisibleOnScreen(), OnScreenDetector::Visibility::fully);
}

TEST_F(LayoutAndVisibilityTest, AutoHideCountsOnlyFullVisibilityAndRestartsAtEachFullEntry) {
    Engine::LayoutRect& rect = Rect("Badge", ON_SCREEN, {100, 100});
    auto* group = rect.Owner().AddComponent<Engine::CanvasGroup>();
    auto& notifier = Detector<AutoHideNotifier>(rect);
    int hides = 0;
    notifier.OnAutoHideEvent.Subscribe([&] { ++hides; });
    Engine::Time::SetTimeScale(0);  // unscaled time

    Step(100);  // 2 s fully visible
    rect.SetAnchoredPosition(HALF_OFF);
    Step(250);  // 5 s half off: paused
    EXPECT_EQ(hides, 0);
    rect.SetAnchoredPosition(ON_SCREEN);
    // A step lasts 0.02 s, so 148 steps are 2.96 s and the next three pass the 3 s mark. Had the 2
    // s from before the move been kept, the hide would have come after about 50 steps.
    Step(148);
    EXPECT_EQ(hides, 0);
    Step(3);  // 3 s after the last full entry
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(notifier.IsHiding());
    Step(25);
    // The fade takes about a second: after 25 steps, half a second, alpha is near 0.5, and after
    // 52 the object is inactive. The tolerance covers the few frames by which the start may
    // differ.
    EXPECT_NEAR(group->Alpha, 0.5f, 0.03f);
    Step(27);
    EXPECT_FALSE(rect.Owner().ActiveSelf());

    rect.Owner().SetActive(true);
    // Activating the object again undoes the fade and clears the timer, so it is fully visible and
    // gets its whole time once more.
    EXPECT_EQ(group->Alpha, 1);
    EXPECT_FALSE(notifier.IsHiding());
    EXPECT_EQ(notifier.Timer(), 0);
}

TEST_F(LayoutAndVisibilityTest, AutoHideWithoutCanvasGroupGoesAtOnce) {
    Engine::LayoutRect& rect = Rect("Badge", ON_SCREEN, {100, 100});
    auto& notifier = Detector<AutoHideNotifier>(rect);
    notifier.ScreenTime = 0.1f;
    // Six steps are 0.12 s, just past the 0.1 s of screen time, which leaves no room for a fade.
    Step(6);
    EXPECT_FALSE(rect.Owner().ActiveSelf());
}

TEST_F(LayoutAndVisibilityTest, ContentScalerFitsItsContentUniformly) {
    Engine::LayoutRect& parent = Rect("Parent", {}, {300, 300});
    Engine::LayoutRect& content = Rect("Content", {}, {200, 100}, &parent);
    auto* scaler = content.Owner().AddComponent<Helpers::UI::ContentScaler>();
    // The smaller ratio wins, so the content fits on both axes: min(300/200, 300/100) = 1.5, and
    // for the resized parent min(600/200, 200/100) = 2. The first value is there as soon as the
    // component is added.
    EXPECT_FLOAT_EQ(content.Node().LocalScale().x, 1.5f);
    parent.SetSizeDelta({600, 200});
    scaler->ScaleContent();
    EXPECT_FLOAT_EQ(content.Node().LocalScale().x, 2);
    EXPECT_FLOAT_EQ(content.Node().LocalScale().z, 2);
    EXPECT_EQ(content.Size(), (Engine::Vector2{200, 100}));  // the content keeps its own size
}

TEST_F(LayoutAndVisibilityTest, SizeLimiterAppliesTheMaximumThenTheMinimumPerAxis) {
    Engine::LayoutRect& rect = Rect("Box", {}, {120, 80});
    auto* limiter = rect.Owner().AddComponent<Helpers::UI::RectSizeLimiter>();
    // A maximum of 0 means no limit on that axis: the width stays 120 while the height drops from
    // 80 to 50.
    limiter->SetMaxSize({0, 50});
    limiter->SetLayoutHorizontal();
    limiter->SetLayoutVertical();
    EXPECT_EQ(rect.Size(), (Engine::Vector2{120, 50}));
    limiter->SetMinSize({200, 70});  // a minimum above the maximum wins, as it comes second
    Step();                          // the next layout pass runs the limiter
    EXPECT_EQ(rect.Size(), (Engine::Vector2{200, 70}));
}

TEST_F(LayoutAndVisibilityTest, AlphaThresholdSetterSetsTheImageAndRemovesItself) {
    // Built from a template so that the setter's image reference is already resolved when it
    // starts; ref 1 names the object with id 1. No threshold is given, so the 0.4 below is the
    // setter's default.
    const auto& t = Engine::Templates::Add(
        "ThresholdImage", {{"id", 1},
                           {"name", "Picture"},
                           {"components",
                            {{{"type", "LayoutRect"}},
                             {{"type", "Image"}},
                             {{"type", "AlphaHitTestMinimumThresholdSetter"}, {"image", {{"ref", 1}}}}}}});
    Engine::SceneObject* object = Engine::Templates::Instantiate(t, &canvas->Node());
    ASSERT_NE(object, nullptr);
    EXPECT_FLOAT_EQ(object->GetComponent<Engine::Image>()->AlphaHitTestMinimumThreshold, 0.4f);
    // The setter removes itself, and a frame passes before the test expects it to be gone.
    Step();
    EXPECT_EQ(object->GetComponent<Helpers::UI::AlphaHitTestMinimumThresholdSetter>(), nullptr);
}

TEST(LineUtilsTest, SegmentsAndLines) {
    Engine::Vector2 at;
    EXPECT_TRUE(LineUtils::IntersectLineSegments2D({0, 0}, {2, 2}, {0, 2}, {2, 0}, at));
    EXPECT_EQ(at, (Engine::Vector2{1, 1}));
    EXPECT_FALSE(LineUtils::IntersectLineSegments2D({0, 0}, {1, 0}, {0, 1}, {1, 1}, at));  // parallel
    // A miss also overwrites the result: the (1, 1) of the first call must not survive.
    EXPECT_EQ(at, (Engine::Vector2{0, 0}));
    EXPECT_TRUE(LineUtils::IntersectLineSegments2D({0, 0}, {4, 0}, {2, 0}, {6, 0}, at));  // collinear overlap
    // The segments share x from 2 to 4, and the middle of that stretch is reported.
    EXPECT_EQ(at, (Engine::Vector2{3, 0}));
    EXPECT_FALSE(LineUtils::IntersectLineSegments2D({0, 0}, {1, 0}, {2, 0}, {3, 0}, at));

    EXPECT_TRUE(LineUtils::AreLinesIntersecting({0, 0}, {2, 2}, {0, 2}, {2, 0}));
    EXPECT_TRUE(LineUtils::AreLinesIntersecting({0, 0}, {2, 2}, {0, 2}, {2, 0}, false));
    // Meeting exactly at an end point counts in neither mode.
    EXPECT_FALSE(LineUtils::AreLinesIntersecting({0, 0}, {1, 0}, {1, 0}, {1, 1}));
    EXPECT_FALSE(LineUtils::AreLinesIntersecting({0, 0}, {1, 0}, {1, 0}, {1, 1}, false));
    EXPECT_FALSE(LineUtils::AreLinesIntersecting({0, 0}, {1, 0}, {0, 1}, {1, 1}));  // parallel
    EXPECT_TRUE(LineUtils::Approximately(1.0f, 1.000001f));
    // The sign gives the direction: 1 * 1 - 0 * 0 = 1 is positive because the second vector lies
    // counterclockwise from the first.
    EXPECT_FLOAT_EQ(LineUtils::CrossProduct2D({1, 0}, {0, 1}), 1);
}

}  // namespace
}  // namespace KorVane::Tests
