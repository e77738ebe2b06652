/*
 * Runs the floating text, gauge, number view and icon button on a live canvas and reads back what
 * their engine components show. Floating texts come from the object pool and are animated by
 * stepping the world with fixed deltas, so a number of frames is an exact point in the animation.
 * A finished text returns to the pool, which is why several checks look at what it keeps or resets
 * between two uses.
 */
#include <string>

#include "engine/core/World.h"
#include "engine/content/Templates.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "framework/UI/FloatingText.h"
#include "framework/UI/Gauge.h"
#include "framework/UI/IconTextButton.h"
#include "framework/UI/NumberView.h"
#include "tests/framework/UI/UiTestFixture.h"

namespace KorVane::Tests {
namespace {

using UI::FloatingText;

class WidgetsTest : public WidgetTest {
protected:
    // Goes through the pool, so a call made after an earlier text has finished can return that
    // same object. The template must be registered under this name, as the pointer is used
    // straight away.
    FloatingText& SpawnText() {
        const Engine::Template* t = Engine::Templates::Find("FloatingText");
        return *Engine::World::Current()
                    .System<Engine::ObjectPool>()
                    .Spawn(*t, &canvas->Node())
                    ->GetComponent<FloatingText>();
    }
};

TEST_F(WidgetsTest, ScoreAndNumberTexts) {
    FloatingText& text = SpawnText();
    struct Case {
        int score;
        const char* shown;
    };
    // Only a score above zero gets a plus sign; zero stays bare, and Number adds no sign even to
    // 7.
    for (const Case c : {Case{12, "+12"}, Case{0, "0"}, Case{-5, "-5"}, Case{1, "+1"}}) {
        text.Score(c.score);
        EXPECT_EQ(text.Field()->Text, c.shown);
    }
    EXPECT_EQ(text.Number(7).Field()->Text, "7");
    // The second call replaces red, green and blue but keeps the alpha of 0.4 set by the first.
    text.Color(0.1f, 0.2f, 0.3f, 0.4f).ColorWithoutAlpha({1, 1, 1, 1});
    EXPECT_EQ(text.Field()->GetColor(), (Engine::Color{1, 1, 1, 0.4f}));
    text.ScreenPosition({120, 80});
    EXPECT_EQ(text.Node().Position(), (Engine::Vector3{120, 80, 0}));
}

// A text placed at a screen point stays there through the next layout pass, whether the pool
// made it just now (never laid out) or reuses it.
TEST_F(WidgetsTest, AScreenPositionOutlastsTheLayoutOfANewOrReusedText) {
    for (const Engine::Vector2 at : {Engine::Vector2{120, 80}, Engine::Vector2{610, 455}}) {
        FloatingText& text = SpawnText();
        text.ScreenPosition(at).Score(5).AnimateExplodingScore();
        Step();
        EXPECT_EQ(text.Node().Position(), (Engine::Vector3{at.x, at.y, 0}));
        // With the single frame above this makes 61 * 0.02 = 1.22 s, longer than the 1.15 s the
        // exploding animation lasts.
        Step(60);  // back to the pool for the next round
        ASSERT_FALSE(text.Owner().ActiveSelf());
    }
}

TEST_F(WidgetsTest, ExplodingScorePopsHoldsBurstsAndGoesBackToThePool) {
    FloatingText& text = SpawnText();
    // Read before the animation starts, because starting it sets the alpha to 0.
    const Engine::Color original = text.Field()->GetColor();
    text.Score(12).AnimateExplodingScore();
    // The start values are in place before the first frame, so the text does not flash up at full
    // size.
    EXPECT_FLOAT_EQ(text.Node().LocalScale().x, 0.1f);
    EXPECT_FLOAT_EQ(text.Field()->GetColor().a, 0);
    Step(6, 0.025f);  // pop in
    EXPECT_NEAR(text.Node().LocalScale().x, 1, 1e-4f);
    EXPECT_NEAR(text.Field()->GetColor().a, original.a, 1e-4f);
    // The pop took 6 * 0.025 = 0.15 s, and 29 more frames bring the time to 0.875 s. Over that
    // stretch the scale creeps from 1 to 1.2.
    Step(29, 0.025f);  // nearly through the hold (0.875 s)
    EXPECT_NEAR(text.Node().LocalScale().x, 1.2f, 1e-3f);
    Step(9, 0.025f);  // 1.1 s: bursting
    EXPECT_TRUE(text.Owner().ActiveSelf());
    // The burst runs from 1.2 to 10; a loose bound shows it is well under way without fixing its
    // exact curve.
    EXPECT_GT(text.Node().LocalScale().x, 5);
    Step(4, 0.025f);  // past 1.15 s
    // The pooled object still exists, so its final scale can be read after it has been
    // deactivated.
    EXPECT_NEAR(text.Node().LocalScale().x, 10, 1e-3f);
    EXPECT_FALSE(text.Owner().ActiveSelf());
    EXPECT_TRUE(Engine::World::Current().System<Engine::ObjectPool>().IsPooled(text.Owner()));

    // The next use starts with the template's colour again.
    FloatingText& again = SpawnText();
    EXPECT_EQ(&again, &text);
    EXPECT_EQ(again.Field()->GetColor(), original);
}

TEST_F(WidgetsTest, RisingVanishMovesUpWhileFading) {
    FloatingText& text = SpawnText();
    // The rise counts from this position: 100 units in 30 * 0.025 = 0.75 s. Halfway through, y is
    // 40 + 50 = 90 and the alpha is down to a half.
    text.Node().SetLocalPosition({0, 40, 0});
    text.Animate(UI::FloatingTextAnimation::RisingVanish);
    Step(15, 0.025f);
    EXPECT_NEAR(text.Node().LocalPosition().y, 90, 1e-3f);
    EXPECT_NEAR(text.Field()->GetColor().a, 0.5f, 1e-4f);
    Step(15, 0.025f);
    EXPECT_NEAR(text.Node().LocalPosition().y, 140, 1e-3f);
    EXPECT_FALSE(text.Owner().ActiveSelf());
}

TEST_F(WidgetsTest, GaugeShowsWholePercentages) {
    auto& bar = *Rect("Bar", {}, {200, 20}).Owner().AddComponent<Engine::Image>();
    auto& label = *Rect("Label", {}, {200, 20}).Owner().AddComponent<Engine::TextField>();
    auto& gauge = *Rect("Gauge", {}, {200, 20}).Owner().AddComponent<UI::Gauge>();
    gauge.ProgressBar = &bar;
    gauge.Text = &label;
    struct Case {
        float progress;
        const char* shown;
    };
    // Halves round away from zero on the value's decimal digits.
    for (const Case c : {Case{0.456f, "46%"}, Case{0, "0%"}, Case{1, "100%"}, Case{0.125f, "13%"}, Case{0.565f, "57%"},
                         Case{0.005f, "1%"}, Case{0.004f, "0%"}, Case{-0.456f, "-46%"}, Case{1.5f, "150%"}}) {
        // 0.565f is stored slightly below 0.565, so rounding its exact binary value would give
        // 56%. Going by the short decimal form gives 56.5 and then 57. In the same way 0.005f
        // shows 1% and not 0%.
        gauge.SetProgress(c.progress);
        EXPECT_EQ(label.Text, c.shown) << c.progress;
        // The bar receives the raw progress: neither -0.456 nor 1.5 is clamped to 0..1.
        EXPECT_FLOAT_EQ(bar.FillAmount, c.progress);
    }
}

TEST_F(WidgetsTest, NumberViewPollsItsValueAndHidesZero) {
    Engine::LayoutRect& rect = Rect("Counter", {}, {60, 30});
    auto* group = rect.Owner().AddComponent<Engine::CanvasGroup>();
    // Neither the group nor this text is handed to the view, so it has to find the group on its
    // own object and the text on the child.
    auto* text = Rect("Digits", {}, {60, 30}, &rect).Owner().AddComponent<Engine::TextField>();
    auto* view = rect.Owner().AddComponent<UI::NumberView>();
    EXPECT_EQ(group->Alpha, 0);
    int value = 0;
    // The lambda captures value by reference, so the assignments below are what the next poll
    // sees.
    view->Initialize([&] { return value; });
    Step(3);
    EXPECT_EQ(group->Alpha, 0);  // stays hidden while the value is 0
    value = 3;
    Step();
    EXPECT_EQ(text->Text, "3");
    EXPECT_EQ(view->Number(), 3);
    EXPECT_EQ(group->Alpha, 1);
    value = 0;
    Step();
    EXPECT_EQ(group->Alpha, 0);
    view->HideIfZero = false;
    // SetNumber updates the text and the visibility within the call; no frame is stepped before
    // the checks.
    view->SetNumber(-4);
    EXPECT_EQ(text->Text, "-4");
    EXPECT_EQ(group->Alpha, 1);
}

TEST_F(WidgetsTest, IconTextButtonStyles) {
    Engine::SceneObject* object =
        Engine::Templates::Instantiate(*Engine::Templates::Find("IconTextButton"), &canvas->Node());
    ASSERT_NE(object, nullptr);
    auto* button = object->GetComponent<UI::IconTextButton>();
    ASSERT_NE(button->Icon(), nullptr);
    EXPECT_NE(button->Icon()->Owner().Name(), object->Name());  // a child's image, not its own
    // The template's look is copied, but no style counts as set.
    EXPECT_FALSE(button->StyleSet());
    EXPECT_EQ(button->Style().Text, "Button");
    EXPECT_EQ(button->Style().Icon, nullptr);  // its icon object is inactive
    // The template's text is not empty, so applying its look leaves the object active, unlike the
    // empty style at the end.
    button->ApplyStyle();
    EXPECT_TRUE(object->ActiveSelf());

    UI::IconTextButtonStyle style("Go", "#336699FF");
    button->SetStyle(style);
    EXPECT_TRUE(button->StyleSet());
    EXPECT_EQ(button->Text()->Text, "Go");
    EXPECT_EQ(button->Text()->GetColor(), style.TextColor);
    // The style brings no icon, so the icon's whole object is switched off.
    EXPECT_FALSE(button->Icon()->Owner().ActiveSelf());
    // A selected button is meant to look like a normal one.
    EXPECT_EQ(button->Button()->Colors.selected, style.NormalColor);
    EXPECT_EQ(button->Button()->Colors.disabled, style.DisabledColor);

    button->SetInteractable(false);
    EXPECT_FALSE(button->Button()->Interactable());
    const Engine::Color c = style.TextColor;
    // Disabled text takes the plain mean of its three channels at half the alpha. The sum is
    // multiplied by 1/3 because dividing by 3 could differ in the last bit.
    const float grey = (c.r + c.g + c.b) * (1.0f / 3.0f);
    EXPECT_EQ(button->Text()->GetColor(), (Engine::Color{grey, grey, grey, c.a * 0.5f}));
    button->SetInteractable(true);
    // The colour comes back from the stored style, as it could not be worked out from the grey.
    EXPECT_EQ(button->Text()->GetColor(), style.TextColor);

    button->SetStyle(UI::IconTextButtonStyle());  // neither icon nor text
    EXPECT_FALSE(object->ActiveSelf());
}

}  // namespace
}  // namespace KorVane::Tests
