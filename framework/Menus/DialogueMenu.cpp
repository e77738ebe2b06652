/*
 * Fills in the question box and turns its button clicks into events followed by a close. OnCreate
 * first brings the box to its plain form, with one OK button and no picture; the chained setters
 * then change texts, show further buttons and apply colours or a whole style. Each setter returns
 * the dialogue and skips parts that are not assigned. Later calls in a chain override earlier ones
 * where they touch the same part, so their order matters. The back key takes the same route as the
 * cancel button when that button can be used.
 */
#include "framework/Menus/DialogueMenu.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "framework/Helpers/Extensions/ColorExtensions.h"
#include "framework/Menus/DialogueMenuStyleDefinition.h"
#include "framework/UI/IconTextButton.h"

namespace KorVane::Menus {

BRAKMOR_REFLECT(DialogueMenu) {
    type.Field("TitlePanel", &DialogueMenu::TitlePanel)
        .Field("TitleIcon", &DialogueMenu::TitleIcon)
        .Field("TitleTextField", &DialogueMenu::TitleTextField)
        .Field("MessageImage", &DialogueMenu::MessageImage)
        .Field("MessageTextField", &DialogueMenu::MessageTextField)
        .Field("ConfirmButton", &DialogueMenu::ConfirmButton)
        .Field("DeclineButton", &DialogueMenu::DeclineButton)
        .Field("CancelButton", &DialogueMenu::CancelButton);
}

namespace {
void SetShown(Engine::Component* part, bool shown) {
    if (part) part->Owner().SetActive(shown);
}

// Gives an empty subscription when the button or its inner Button is missing, so callers can store
// the result without checking.
Engine::Subscription OnClick(UI::IconTextButton* button, std::function<void()> handler) {
    Engine::Button* b = button ? button->Button() : nullptr;
    return b ? b->OnClick.SubscribeScoped(std::move(handler)) : Engine::Subscription();
}
}  // namespace

// Setters must run after this, since it hides the picture and the optional buttons and puts the
// confirm text back to OK.
void DialogueMenu::OnCreate() {
    BasicMenuBase::OnCreate();
    SetShown(MessageImage.Get(), false);
    confirmClick_ = OnClick(ConfirmButton.Get(), [this] { ConfirmButtonClicked(); });
    if (UI::IconTextButton* confirm = ConfirmButton.Get()) confirm->SetText("OK");
    SetShown(DeclineButton.Get(), false);
    // The click is wired while the button is still hidden, so showing it later needs no further
    // setup.
    declineClick_ = OnClick(DeclineButton.Get(), [this] { DeclineButtonClicked(); });
    SetShown(CancelButton.Get(), false);
    cancelClick_ = OnClick(CancelButton.Get(), [this] { CancelButtonClicked(); });
}

void DialogueMenu::OnDestroy() {
    confirmClick_.Reset();
    declineClick_.Reset();
    cancelClick_.Reset();
    BasicMenuBase::OnDestroy();
}

DialogueMenu& DialogueMenu::Title(std::string_view text) {
    // The text is copied into the field, so the caller's string need only last for this call.
    if (Engine::TextField* field = TitleTextField.Get()) field->Text = std::string(text);
    return *this;
}

DialogueMenu& DialogueMenu::Title(std::string_view text, SpriteRef icon) {
    Title(text);
    if (Engine::Image* image = TitleIcon.Get()) image->SetSprite(std::move(icon));
    return *this;
}

DialogueMenu& DialogueMenu::Title(std::string_view text, SpriteRef icon, Engine::Color panelColor) {
    Title(text, std::move(icon));
    if (Engine::Image* panel = TitlePanel.Get()) panel->SetColor(panelColor);
    return *this;
}

DialogueMenu& DialogueMenu::Message(std::string_view text) {
    if (Engine::TextField* field = MessageTextField.Get()) field->Text = std::string(text);
    SetShown(MessageImage.Get(), false);
    return *this;
}

DialogueMenu& DialogueMenu::Message(std::string_view text, SpriteRef picture) {
    if (Engine::TextField* field = MessageTextField.Get()) field->Text = std::string(text);
    if (Engine::Image* image = MessageImage.Get()) {
        image->SetSprite(std::move(picture));
        image->Owner().SetActive(true);
    }
    return *this;
}

// Decline and cancel start out hidden, so giving them a text is also what makes them appear. The
// confirm button is never hidden here and only has its text set.
void DialogueMenu::ShowButton(UI::IconTextButton* button, std::string_view text) {
    if (!button) return;
    button->Owner().SetActive(true);
    button->SetText(text);
}

void DialogueMenu::SetButtonColor(UI::IconTextButton* button, Engine::Color color) {
    Engine::Button* b = button ? button->Button() : nullptr;
    if (!b) return;
    b->Colors.normal = color;
    b->Colors.pressed = ColorExtensions::Darker(color, 0.4f);
    b->Colors.selected = color;
    // The tint is set for the button's present state, so the new colour shows without waiting for
    // the next state change.
    if (Engine::Graphic* g = b->TargetGraphic.Get()) g->SetTint(b->StateColor(b->CurrentState()));
}

DialogueMenu& DialogueMenu::Buttons(std::string_view confirmText, std::string_view declineText) {
    ConfirmBtn(confirmText);
    return DeclineBtn(declineText);
}

DialogueMenu& DialogueMenu::Buttons(std::string_view confirmText, std::string_view declineText,
                                    std::string_view cancelText) {
    Buttons(confirmText, declineText);
    return CancelBtn(cancelText);
}

DialogueMenu& DialogueMenu::ConfirmBtn(std::string_view text) {
    if (UI::IconTextButton* confirm = ConfirmButton.Get()) confirm->SetText(text);
    return *this;
}

DialogueMenu& DialogueMenu::DeclineBtn(std::string_view text) {
    ShowButton(DeclineButton.Get(), text);
    return *this;
}

DialogueMenu& DialogueMenu::CancelBtn(std::string_view text) {
    ShowButton(CancelButton.Get(), text);
    return *this;
}

DialogueMenu& DialogueMenu::ConfirmBtn(std::string_view text, Engine::Color color) {
    ConfirmBtn(text);
    SetButtonColor(ConfirmButton.Get(), color);
    return *this;
}

// The uncoloured overload runs first, which also shows the button; the colouring alone would leave
// it hidden.
DialogueMenu& DialogueMenu::DeclineBtn(std::string_view text, Engine::Color color) {
    DeclineBtn(text);
    SetButtonColor(DeclineButton.Get(), color);
    return *this;
}

DialogueMenu& DialogueMenu::CancelBtn(std::string_view text, Engine::Color color) {
    CancelBtn(text);
    SetButtonColor(CancelButton.Get(), color);
    return *this;
}

// Overwrites colours set earlier in the chain, such as the panel colour given to Title, so
// exceptions for a single dialogue belong after Style.
DialogueMenu& DialogueMenu::Style(const DialogueMenuStyleDefinition& definition) {
    if (Engine::Image* panel = TitlePanel.Get()) panel->SetColor(definition.TitlePanelColor);
    if (Engine::Image* icon = TitleIcon.Get()) {
        icon->SetSprite(definition.TitleIcon);
        icon->SetColor(definition.TitleIconColor);
    }
    if (Engine::TextField* title = TitleTextField.Get()) title->SetColor(definition.TitleTextColor);
    // The window's colour belongs to an Image on the same object as the CanvasGroup; without one
    // the colour is skipped.
    if (Engine::CanvasGroup* window = Window.Get())
        if (auto* image = window->Owner().GetComponent<Engine::Image>()) image->SetColor(definition.WindowColor);
    // The definition alone decides on the picture: with none in it, a picture set by an earlier
    // Message is hidden.
    if (Engine::Image* picture = MessageImage.Get()) {
        picture->Owner().SetActive(definition.MessageImage != nullptr);
        if (definition.MessageImage) picture->SetSprite(definition.MessageImage);
    }
    if (UI::IconTextButton* b = ConfirmButton.Get()) b->SetStyle(definition.ConfirmButtonStyle);
    if (UI::IconTextButton* b = DeclineButton.Get()) b->SetStyle(definition.DeclineButtonStyle);
    if (UI::IconTextButton* b = CancelButton.Get()) b->SetStyle(definition.CancelButtonStyle);
    // If this runs before the opening animation, the alpha set here is what the backdrop fades up
    // to, for example 0.84.
    if (Engine::Image* background = FullScreenBackground.Get())
        background->SetColor(definition.FullScreenBackgroundColor);
    if (Engine::Image* vignette = Vignette.Get()) vignette->SetColor(definition.VignetteColor);
    return *this;
}

// The event comes before Close, so handlers run before this click closes the dialogue. Decline and
// cancel keep the same order.
void DialogueMenu::ConfirmButtonClicked() {
    OnConfirmButtonClicked.Invoke();
    Close();
}

void DialogueMenu::DeclineButtonClicked() {
    OnDeclineButtonClicked.Invoke();
    Close();
}

void DialogueMenu::CancelButtonClicked() {
    OnCancelButtonClicked.Invoke();
    Close();
}

bool DialogueMenu::OnBackPressed() {
    UI::IconTextButton* cancel = CancelButton.Get();
    Engine::Button* button = cancel ? cancel->Button() : nullptr;
    // With cancel hidden, as in a fresh dialogue, nothing happens but the press still counts as
    // handled. The background and close button come through here too, so such a box closes only by
    // its own buttons or from code.
    if (cancel && cancel->Owner().ActiveSelf() && button && button->Interactable()) CancelButtonClicked();
    return true;
}

}  // namespace KorVane::Menus
