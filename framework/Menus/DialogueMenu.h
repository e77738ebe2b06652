#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "framework/Menus/BasicMenu.h"

namespace Engine {
class Image;
class TextField;
}  // namespace Engine

namespace KorVane::UI {
class IconTextButton;
}

namespace KorVane::Menus {

class DialogueMenuStyleDefinition;

// The question box: a title with an optional icon, a message with an optional picture and up
// to three buttons, each raising its event and closing the dialogue. Configured by chained
// calls after Prepare or Open. A fresh one shows a title, a message and one "OK" button.
class DialogueMenu : public BasicMenu<DialogueMenu> {
    BRAKMOR_REFLECTED(DialogueMenu, BasicMenuBase)

public:
    Engine::Ref<Engine::Image> TitlePanel;
    Engine::Ref<Engine::Image> TitleIcon;
    Engine::Ref<Engine::TextField> TitleTextField;
    Engine::Ref<Engine::Image> MessageImage;
    Engine::Ref<Engine::TextField> MessageTextField;
    Engine::Ref<UI::IconTextButton> ConfirmButton;
    Engine::Ref<UI::IconTextButton> DeclineButton;
    Engine::Ref<UI::IconTextButton> CancelButton;

    Engine::Event<> OnConfirmButtonClicked;
    Engine::Event<> OnDeclineButtonClicked;
    Engine::Event<> OnCancelButtonClicked;

    using SpriteRef = std::shared_ptr<const Engine::Sprite>;

    DialogueMenu& Title(std::string_view text);
    DialogueMenu& Title(std::string_view text, SpriteRef icon);
    DialogueMenu& Title(std::string_view text, SpriteRef icon, Engine::Color panelColor);
    // Hides the picture.
    DialogueMenu& Message(std::string_view text);
    DialogueMenu& Message(std::string_view text, SpriteRef picture);
    DialogueMenu& Buttons(std::string_view confirmText, std::string_view declineText);
    DialogueMenu& Buttons(std::string_view confirmText, std::string_view declineText, std::string_view cancelText);
    DialogueMenu& ConfirmBtn(std::string_view text);
    DialogueMenu& DeclineBtn(std::string_view text);
    DialogueMenu& CancelBtn(std::string_view text);
    // Also the colours: normal and selected = colour, pressed = Darker(colour, 0.4); the
    // highlighted and disabled colours, multiplier and fade stay.
    DialogueMenu& ConfirmBtn(std::string_view text, Engine::Color color);
    DialogueMenu& DeclineBtn(std::string_view text, Engine::Color color);
    DialogueMenu& CancelBtn(std::string_view text, Engine::Color color);
    DialogueMenu& Style(const DialogueMenuStyleDefinition& definition);

    // Raise the event, then close through the stack.
    void ConfirmButtonClicked();
    void DeclineButtonClicked();
    void CancelButtonClicked();

    // Only while the cancel button is shown and interactable: as cancel. Always handled, so
    // the back key never quits while a dialogue is on top.
    bool OnBackPressed() override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    static void ShowButton(UI::IconTextButton* button, std::string_view text);
    static void SetButtonColor(UI::IconTextButton* button, Engine::Color color);

    Engine::Subscription confirmClick_, declineClick_, cancelClick_;
};

}  // namespace KorVane::Menus
