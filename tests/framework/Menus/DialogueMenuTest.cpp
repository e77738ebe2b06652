/*
 * Exercises the confirm, decline and cancel dialogue from its default style values through to taps
 * and the back key. Each test that needs a dialogue takes one, not yet on screen, from a
 * controller built afresh in SetUp, then changes it through chained setters. Those setters act at
 * once, so the appearance tests read texts, colours and active flags without running a frame,
 * while the input tests first call Show and Settle. Colours of the built-in style are recomputed
 * with local blend helpers, so the expected values do not come from the style under test.
 */
#include <memory>
#include <string>

#include "engine/content/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "framework/Menus/DialogueMenu.h"
#include "framework/Menus/DialogueMenuStyleDefinition.h"
#include "framework/Menus/MenuController.h"
#include "framework/UI/IconTextButton.h"
#include "tests/framework/Menus/MenuFixture.h"

namespace KorVane::Tests {
namespace {

using Menus::DialogueMenu;
using Menus::DialogueMenuStyleDefinition;
using Menus::MenuState;

// EXPECT_FLOAT_EQ allows a few units of rounding, which the blended values need. The checks are
// non-fatal, so one wrong colour reports every channel that differs.
void ExpectColor(Engine::Color actual, Engine::Color expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// The blends written out: toward opaque black, toward opaque white, toward the channel mean.
Engine::Color Toward(Engine::Color c, Engine::Color to, float t) {
    // Alpha is blended like the other channels. An opaque colour moved toward an opaque one keeps
    // alpha 1, but a fully transparent one gains some: 0 + (1 - 0) * 0.4 = 0.4.
    return {c.r + (to.r - c.r) * t, c.g + (to.g - c.g) * t, c.b + (to.b - c.b) * t, c.a + (to.a - c.a) * t};
}
Engine::Color Grey(Engine::Color c) {
    const float m = (c.r + c.g + c.b) * (1.0f / 3.0f);
    // Only the three colour channels take the mean; alpha passes through unchanged.
    return {m, m, m, c.a};
}

class DialogueMenuTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The controller gets a single template, so the dialogue is the one menu it has to build
        // from.
        stack = std::make_unique<Menus::MenuController>(std::vector{TemplateNamed("DialogueMenu")});
    }
    DialogueMenu* Prepare() { return DialogueMenu::Prepare(*stack, nullptr); }
    // Reports whether the button is switched on, not whether it can be seen: the tests expect true
    // while the dialogue itself is still Hidden. An empty reference counts as not shown.
    static bool Shown(const Engine::Ref<UI::IconTextButton>& b) { return b && b->Owner().ActiveSelf(); }
    static std::string Label(const Engine::Ref<UI::IconTextButton>& b) { return b->Text()->Text; }

    std::unique_ptr<Menus::MenuController> stack;
};

TEST_F(DialogueMenuTest, DefaultStyleColoursAreBuiltFromTheThreeHtmlColours) {
    const DialogueMenuStyleDefinition style;
    struct Case {
        // Refers into the local style above instead of copying it, so that object has to outlive
        // the table.
        const UI::IconTextButtonStyle& style;
        const char* text;
        Engine::Color color;
    } cases[] = {{style.ConfirmButtonStyle, "Yes", {160 / 255.0f, 184 / 255.0f, 85 / 255.0f, 1}},
                 {style.DeclineButtonStyle, "No", {239 / 255.0f, 106 / 255.0f, 80 / 255.0f, 1}},
                 {style.CancelButtonStyle, "Cancel", {239 / 255.0f, 234 / 255.0f, 231 / 255.0f, 1}}};
    for (const Case& c : cases) {
        // The colour checks fail inside ExpectColor, so the trace is what tells which button's
        // style was wrong.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.style.Text, c.text);
        EXPECT_EQ(c.style.Icon, nullptr);
        ExpectColor(c.style.NormalColor, c.color);
        // A blend of 0.9 leaves a tenth of each channel: red of the Yes button goes from 160/255
        // to 16/255, a near-black tint of the same hue.
        ExpectColor(c.style.IconColor, Toward(c.color, {0, 0, 0, 1}, 0.9f));
        ExpectColor(c.style.TextColor, Toward(c.color, {0, 0, 0, 1}, 0.9f));
        ExpectColor(c.style.PressedColor, Toward(c.color, {0, 0, 0, 1}, 0.4f));
        // For the Yes button the lightened channels are about 0.776, 0.833 and 0.6, and their mean
        // gives a grey of about 0.736.
        ExpectColor(c.style.DisabledColor, Grey(Toward(c.color, {1, 1, 1, 1}, 0.4f)));
    }
    ExpectColor(style.TitlePanelColor, {1, 1, 1, 1});
    ExpectColor(style.TitleIconColor, {0, 0, 0, 0});
    ExpectColor(style.TitleTextColor, {0, 0, 0, 0});
    ExpectColor(style.WindowColor, {1, 1, 1, 0.3125f});
    ExpectColor(style.FullScreenBackgroundColor, {0, 0, 0, 0.84f});
    ExpectColor(style.VignetteColor, {0, 0, 0, 1});
    // An unreadable colour leaves everything built from it at (0, 0, 0, 0) but the blends' alpha.
    const UI::IconTextButtonStyle bad("X", "not a colour");
    ExpectColor(bad.NormalColor, {0, 0, 0, 0});
    ExpectColor(bad.PressedColor, {0, 0, 0, 0.4f});
}

TEST_F(DialogueMenuTest, FreshDialogueShowsOnlyOk) {
    // Capturing starts before Prepare, so errors logged while the dialogue is being built are
    // counted.
    Engine::LogCapture log;
    DialogueMenu* d = Prepare();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_EQ(d->State, MenuState::Hidden);
    EXPECT_TRUE(Shown(d->ConfirmButton));
    EXPECT_EQ(Label(d->ConfirmButton), "OK");
    EXPECT_FALSE(Shown(d->DeclineButton));
    EXPECT_FALSE(Shown(d->CancelButton));
    EXPECT_FALSE(d->MessageImage->Owner().ActiveSelf());
}

TEST_F(DialogueMenuTest, StyleShowsAllThreeButtonsAndColoursEveryPart) {
    DialogueMenu* d = Prepare();
    DialogueMenuStyleDefinition style;
    // The default title text colour is fully transparent, so a different value is needed to show
    // that Style really passes it on.
    style.TitleTextColor = {1, 1, 1, 1};
    d->Message("Really?").Title("Question").Style(style);
    EXPECT_EQ(d->MessageTextField->Text, "Really?");
    EXPECT_EQ(d->TitleTextField->Text, "Question");
    ExpectColor(d->TitleTextField->GetColor(), {1, 1, 1, 1});
    ExpectColor(d->Window->Owner().GetComponent<Engine::Image>()->GetColor(), {1, 1, 1, 0.3125f});
    ExpectColor(d->FullScreenBackground->GetColor(), {0, 0, 0, 0.84f});
    EXPECT_EQ(Label(d->ConfirmButton), "Yes");
    EXPECT_EQ(Label(d->DeclineButton), "No");
    EXPECT_EQ(Label(d->CancelButton), "Cancel");
    EXPECT_TRUE(Shown(d->DeclineButton) && Shown(d->CancelButton));
    ExpectColor(d->DeclineButton->Button()->Colors.normal, style.DeclineButtonStyle.NormalColor);
    ExpectColor(d->DeclineButton->Button()->Colors.disabled, style.DeclineButtonStyle.DisabledColor);
    ExpectColor(d->DeclineButton->Text()->GetColor(), style.DeclineButtonStyle.TextColor);

    // Buttons after Style: new texts, the style's colours stay.
    d->Buttons("Sure", "Never", "Later");
    EXPECT_EQ(Label(d->ConfirmButton), "Sure");
    EXPECT_EQ(Label(d->CancelButton), "Later");
    // Only the label was replaced. The colour still comes from the style applied earlier, because
    // Buttons was given no colours.
    ExpectColor(d->CancelButton->Button()->Colors.normal, style.CancelButtonStyle.NormalColor);

    // A colour given with the text: normal and selected, and a darker pressed colour.
    d->DeclineBtn("Nope", {1, 0, 0, 1});
    ExpectColor(d->DeclineButton->Button()->Colors.normal, {1, 0, 0, 1});
    ExpectColor(d->DeclineButton->Button()->Colors.selected, {1, 0, 0, 1});
    // Pressed is the given red taken 0.4 of the way to black: 1 * 0.6 = 0.6, with alpha staying 1.
    ExpectColor(d->DeclineButton->Button()->Colors.pressed, {0.6f, 0, 0, 1});
}

TEST_F(DialogueMenuTest, AnEmptyButtonStyleHidesItsButtonEvenAfterButtons) {
    DialogueMenu* d = Prepare();
    // Switches the cancel button on first. It is off in a fresh dialogue, so without this step the
    // final check would pass even if Style did nothing.
    d->Buttons("Yes", "No", "Cancel");
    DialogueMenuStyleDefinition style;
    // A default-constructed style marks the button as not wanted. The decline style keeps its
    // default text, so that button stays.
    style.CancelButtonStyle = UI::IconTextButtonStyle();
    d->Style(style);
    EXPECT_FALSE(Shown(d->CancelButton));
    EXPECT_TRUE(Shown(d->DeclineButton));
}

TEST_F(DialogueMenuTest, MessageWithoutPictureHidesItAgain) {
    DialogueMenu* d = Prepare();
    auto picture = std::make_shared<Engine::Sprite>();
    d->Message("With", picture);
    // The image starts out hidden, so this check is what gives the later "hidden again" check its
    // meaning.
    EXPECT_TRUE(d->MessageImage->Owner().ActiveSelf());
    EXPECT_EQ(d->MessageImage->GetSprite(), picture);
    d->Message("Without");
    EXPECT_FALSE(d->MessageImage->Owner().ActiveSelf());
}

TEST_F(DialogueMenuTest, BackActsAsCancelOnlyWhileCancelIsOffered) {
    DialogueMenu* d = Prepare();
    int cancels = 0;
    d->OnCancelButtonClicked.Subscribe([&] { ++cancels; });
    d->Show();
    Settle();
    // No cancel button: the key is swallowed and the dialogue stays.
    EXPECT_TRUE(stack->BackPressed());
    // A tap on the background is likewise without effect while there is no cancel button.
    Tap(*d->FullScreenBackground);
    EXPECT_EQ(d->State, MenuState::Visible);
    EXPECT_EQ(cancels, 0);

    d->CancelBtn("Cancel");
    // Being visible is not enough: a cancel button that cannot be pressed must not be triggered by
    // the key either. BackPressed still returns true, so the key counts as handled.
    d->CancelButton->SetInteractable(false);
    EXPECT_TRUE(stack->BackPressed());
    EXPECT_EQ(cancels, 0);

    d->CancelButton->SetInteractable(true);
    EXPECT_TRUE(stack->BackPressed());
    EXPECT_EQ(cancels, 1);
    // No frame has run since the key press, so the dialogue is caught in Closing, before it is
    // gone.
    EXPECT_EQ(d->State, MenuState::Closing);
}

TEST_F(DialogueMenuTest, EachButtonRaisesItsEventBeforeClosing) {
    DialogueMenu* d = Prepare();
    d->Buttons("Yes", "No");
    std::string events;
    // The listener records how many menus are visible at the moment it runs, which turns the order
    // of event and closing into text that can be compared.
    d->OnConfirmButtonClicked.Subscribe(
        [&] { events += "confirm(" + std::to_string(stack->CountVisibleMenus()) + ")"; });
    // Appends to the same string, so the exact comparison below also proves that confirming does
    // not raise decline.
    d->OnDeclineButtonClicked.Subscribe([&] { events += "decline"; });
    d->Show();
    Settle();
    Tap(*d->ConfirmButton);
    EXPECT_EQ(events, "confirm(1)");  // still on the stack while its listener runs
    EXPECT_EQ(d->State, MenuState::Closing);
    // The count drops as soon as closing begins, although the dialogue is still in Closing.
    EXPECT_EQ(stack->CountVisibleMenus(), 0);
}

TEST_F(DialogueMenuTest, ShippedStyleAssetIsReadable) {
    Engine::LogCapture log;
    auto style = Engine::AssetRegistry::Find<DialogueMenuStyleDefinition>("DefaultDialogueStyle");
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    // The built-in default is transparent, so opaque white can only have come from the asset.
    ExpectColor(style->TitleTextColor, {1, 1, 1, 1});
    EXPECT_EQ(style->ConfirmButtonStyle.Text, "Yes");  // defaults where the asset says nothing
    DialogueMenu* d = Prepare();
    d->Style(*style);
    // Cancel is off in a fresh dialogue, so seeing it proves that the loaded style was applied.
    EXPECT_TRUE(Shown(d->CancelButton));
}

}  // namespace
}  // namespace KorVane::Tests
