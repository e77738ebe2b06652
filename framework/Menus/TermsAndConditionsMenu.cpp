/*
 * Asks the player to accept the terms and the privacy policy before going on. The accept button
 * follows the two check boxes; accepting records the consent, saves and closes the menu. Declining
 * puts a dialogue on top whose confirm button quits the game, while this screen stays open beneath
 * it. The header opens the terms page, either on the web or from the game's own content.
 */
#include "framework/Menus/TermsAndConditionsMenu.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Helpers/Utils.h"
#include "framework/Menus/DialogueMenu.h"
#include "framework/Menus/DialogueMenuStyleDefinition.h"
#include "framework/UI/IconTextButton.h"

namespace KorVane::Menus {

BRAKMOR_REFLECT(TermsAndConditionsMenu) {
    type.Field("Header", &TermsAndConditionsMenu::Header)
        .Field("TermsConditionsCheckBox", &TermsAndConditionsMenu::TermsConditionsCheckBox)
        .Field("DataPrivacyCheckBox", &TermsAndConditionsMenu::DataPrivacyCheckBox)
        .Field("AcceptButton", &TermsAndConditionsMenu::AcceptButton)
        .Field("DeclineButton", &TermsAndConditionsMenu::DeclineButton)
        .Field("DialogueMenuStyle", &TermsAndConditionsMenu::DialogueMenuStyle)
        .Field("TermsConditionsAndPrivacyPolicyLink",
               &TermsAndConditionsMenu::TERMS_CONDITIONS_AND_PRIVACY_POLICY_LINK);
}

namespace {
// A missing button yields an empty subscription, so the caller needs no check of its own.
Engine::Subscription OnClick(UI::IconTextButton* button, std::function<void()> handler) {
    Engine::Button* b = button ? button->Button() : nullptr;
    return b ? b->OnClick.SubscribeScoped(std::move(handler)) : Engine::Subscription();
}

bool IsWebAddress(const std::string& url) { return url.starts_with("https://") || url.starts_with("http://"); }

// file:// and the absolute path, with every byte outside the plain path characters escaped.
std::string FileUrl(const std::filesystem::path& file) {
    static constexpr std::string_view PLAIN = "/-._~";
    std::string url = "file://";
    for (const char ch : std::filesystem::absolute(file).lexically_normal().generic_string()) {
        // isalnum is undefined for negative values, which a plain char can hold for bytes above
        // 127.
        const auto byte = static_cast<unsigned char>(ch);
        if (std::isalnum(byte) || PLAIN.find(ch) != std::string_view::npos) {
            url += ch;
        } else {
            // Room for the percent sign, two hex digits and the closing zero: a space (0x20)
            // becomes %20, and the bytes C3 BC become %C3%BC.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            url += escaped;
        }
    }
    return url;
}
}  // namespace

void TermsAndConditionsMenu::OnCreate() {
    BasicMenuBase::OnCreate();
    if (Engine::Button* header = Header.Get()) header_ = header->OnClick.SubscribeScoped([this] { OpenLink(); });
    accept_ = OnClick(AcceptButton.Get(), [this] { AcceptButtonClicked(); });
    decline_ = OnClick(DeclineButton.Get(), [this] { DeclineButtonClicked(); });
    // The new value is ignored, because acceptance depends on both boxes and is read from them
    // afresh.
    if (Engine::Toggle* box = TermsConditionsCheckBox.Get())
        terms_ = box->OnValueChanged.SubscribeScoped([this](bool) { CheckForAcceptance(); });
    if (Engine::Toggle* box = DataPrivacyCheckBox.Get())
        privacy_ = box->OnValueChanged.SubscribeScoped([this](bool) { CheckForAcceptance(); });
}

// Sets the accept button for the boxes' initial state, before either has changed.
void TermsAndConditionsMenu::OnStart() { CheckForAcceptance(); }

void TermsAndConditionsMenu::OnDestroy() {
    header_.Reset();
    accept_.Reset();
    decline_.Reset();
    terms_.Reset();
    privacy_.Reset();
    BasicMenuBase::OnDestroy();
}

bool TermsAndConditionsMenu::BothTicked() const {
    const Engine::Toggle* terms = TermsConditionsCheckBox.Get();
    const Engine::Toggle* privacy = DataPrivacyCheckBox.Get();
    // A missing box counts as not ticked, so a template without one of them can never be accepted.
    return terms && privacy && terms->IsOn() && privacy->IsOn();
}

void TermsAndConditionsMenu::CheckForAcceptance() {
    if (UI::IconTextButton* accept = AcceptButton.Get()) accept->SetInteractable(BothTicked());
}

void TermsAndConditionsMenu::OpenLink() {
    const std::string& link = TERMS_CONDITIONS_AND_PRIVACY_POLICY_LINK;
    // Web addresses go out unchanged; anything else is looked up as a content file.
    if (IsWebAddress(link)) {
        Engine::Application::OpenURL(link);
        return;
    }
    // The texts shipped with the game, named inside the content folder (never an outside path).
    const std::optional<std::string> file = Engine::Content::ResolveFile(link);
    // With an error code, is_regular_file returns false on a failure instead of throwing.
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(*file, error)) {
        Engine::Log::Error("the terms page is neither a web address nor a page shipped with the game: '" + link + "'");
        return;
    }
    Engine::Application::OpenURL(FileUrl(*file));
}

void TermsAndConditionsMenu::AcceptButtonClicked() {
    // Tested again at the click, so consent does not rest on the button's interactable state
    // alone.
    if (!BothTicked()) return;
    Gameplay::GameManager* gm = Gameplay::GameManager::Instance();
    if (!gm) {
        Engine::Log::Error("no game manager to record the accepted terms");
        return;
    }
    gm->GameSettings().SetTermAndConditionsAccepted(true);
    // Saved now: the start that follows talks to the backend, and consent must not be lost
    // to a kill before the next regular save.
    if (!gm->Save()) Engine::Log::Error("the accepted terms could not be saved");
    // Reached after a failed save too: the error is logged, the setting stays accepted and the
    // player moves on.
    Close();
}

void TermsAndConditionsMenu::DeclineButtonClicked() {
    MenuController* stack = Controller();
    // Uses the stack that holds this menu, so the dialogue lands above it; without one, the
    // overload that finds its own stack is used.
    DialogueMenu* dialogue = stack ? DialogueMenu::Prepare(*stack, nullptr) : DialogueMenu::Prepare(nullptr);
    if (!dialogue) return;
    dialogue->Message(REJECT_MESSAGE).Title(REJECT_TITLE);
    if (DialogueMenuStyle) {
        dialogue->Style(*DialogueMenuStyle);
    } else {
        Engine::Log::Warning("the terms screen has no dialogue style; the default look is used");
        dialogue->Style(DialogueMenuStyleDefinition());
    }
    // Captures nothing, so the handler does not depend on this menu still being alive.
    dialogue->OnConfirmButtonClicked.Subscribe([] { Helpers::Utils::Quit(); });
    // The dialogue was only prepared, so text, style and handler are all in place before it
    // appears.
    dialogue->Show();
}

// Reports the key as handled but closes nothing, so the back key cannot skip the choice.
bool TermsAndConditionsMenu::OnBackPressed() { return true; }

}  // namespace KorVane::Menus
