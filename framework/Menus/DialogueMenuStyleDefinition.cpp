/*
 * Publishes the parts of a dialogue's look as named fields and can open a sample dialogue that
 * wears it. The sample uses the same chained calls as a real dialogue and ends by passing this
 * definition to Style.
 */
#include "framework/Menus/DialogueMenuStyleDefinition.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "framework/Menus/DialogueMenu.h"

namespace KorVane::Menus {

BRAKMOR_REFLECT(DialogueMenuStyleDefinition) {
    type.Field("TitlePanelColor", &DialogueMenuStyleDefinition::TitlePanelColor)
        .Field("TitleIcon", &DialogueMenuStyleDefinition::TitleIcon)
        .Field("TitleIconColor", &DialogueMenuStyleDefinition::TitleIconColor)
        .Field("TitleTextColor", &DialogueMenuStyleDefinition::TitleTextColor)
        .Field("WindowColor", &DialogueMenuStyleDefinition::WindowColor)
        .Field("MessageImage", &DialogueMenuStyleDefinition::MessageImage)
        .Field("ConfirmButtonStyle", &DialogueMenuStyleDefinition::ConfirmButtonStyle)
        .Field("DeclineButtonStyle", &DialogueMenuStyleDefinition::DeclineButtonStyle)
        .Field("CancelButtonStyle", &DialogueMenuStyleDefinition::CancelButtonStyle)
        .Field("FullScreenBackgroundColor", &DialogueMenuStyleDefinition::FullScreenBackgroundColor)
        .Field("VignetteColor", &DialogueMenuStyleDefinition::VignetteColor);
}

void DialogueMenuStyleDefinition::CreateDemoMenu() const {
    try {
        // A null result is turned into an exception, so that it and anything derived from
        // std::exception thrown while opening or filling the dialogue end in the same warning and
        // never reach the caller.
        DialogueMenu* dialogue = DialogueMenu::Open(nullptr);
        if (!dialogue) throw std::runtime_error("no dialogue opened");
        // Style comes last because Message without a picture hides the image; the other way round,
        // the definition's own picture would not be seen.
        dialogue
            ->Message(
                "Lorem ipsum dolor sit amet, consetetur sadipscing elitr, sed diam nonumy eirmod tempor invidunt "
                "ut labore et dolore magna aliquyam.")
            .Title("Lorem ipsum")
            .Style(*this);
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("no DialogueMenu template among the game manager's menu templates: ") +
                             e.what());
    }
}

}  // namespace KorVane::Menus
