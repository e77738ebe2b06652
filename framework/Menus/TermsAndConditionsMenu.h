#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/Menus/BasicMenu.h"

namespace Engine {
class Button;
class Toggle;
}  // namespace Engine

namespace KorVane::UI {
class IconTextButton;
}

namespace KorVane::Menus {

class DialogueMenuStyleDefinition;

// The consent screen of a fresh installation: two check boxes, accept (enabled only while
// both are ticked) and decline (asks through a dialogue whether to quit). It can only be left
// by accepting: the game start that follows registers this device with the backend.
class TermsAndConditionsMenu : public BasicMenu<TermsAndConditionsMenu> {
    BRAKMOR_REFLECTED(TermsAndConditionsMenu, BasicMenuBase)

public:
    static constexpr const char* REJECT_MESSAGE =
        "Are you sure you want to reject the Terms & Conditions and Data Privacy Policy?";
    static constexpr const char* REJECT_TITLE = "Legal Agreement";

    Engine::Ref<Engine::Button> Header;  // tapping the heading opens the terms page
    Engine::Ref<Engine::Toggle> TermsConditionsCheckBox;
    Engine::Ref<Engine::Toggle> DataPrivacyCheckBox;
    Engine::Ref<UI::IconTextButton> AcceptButton;
    Engine::Ref<UI::IconTextButton> DeclineButton;
    std::shared_ptr<const DialogueMenuStyleDefinition> DialogueMenuStyle;
    // The terms and privacy page, a setting of the template: a web address (http or https) for
    // a deployment that hosts it, else a page shipped with the game, relative to the content
    // folder, which opens as a file URL.
    std::string TERMS_CONDITIONS_AND_PRIVACY_POLICY_LINK;

    void CheckForAcceptance();
    void OpenLink();
    // Records the acceptance and saves it at once, then closes. Ignored unless both boxes are ticked.
    void AcceptButtonClicked();
    void DeclineButtonClicked();

    bool BothTicked() const;

    // Refused: only accepting leaves this screen.
    bool OnBackPressed() override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Engine::Subscription header_, accept_, decline_, terms_, privacy_;
};

}  // namespace KorVane::Menus
