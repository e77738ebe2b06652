#pragma once
#include <memory>

#include "engine/content/DataAsset.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "framework/UI/IconTextButtonStyle.h"

namespace KorVane::Menus {

// The whole look of a dialogue, applied with DialogueMenu::Style (assets/data/DialogueStyles.json).
class DialogueMenuStyleDefinition : public Engine::DataAsset {
    BRAKMOR_REFLECTED(DialogueMenuStyleDefinition, Engine::DataAsset)

public:
    Engine::Color TitlePanelColor{1, 1, 1, 1};
    std::shared_ptr<const Engine::Sprite> TitleIcon;
    Engine::Color TitleIconColor{0, 0, 0, 0};
    Engine::Color TitleTextColor{0, 0, 0, 0};
    Engine::Color WindowColor{1, 1, 1, 0.3125f};
    std::shared_ptr<const Engine::Sprite> MessageImage;
    UI::IconTextButtonStyle ConfirmButtonStyle{"Yes", "#A0B855FF"};
    UI::IconTextButtonStyle DeclineButtonStyle{"No", "#EF6A50FF"};
    UI::IconTextButtonStyle CancelButtonStyle{"Cancel", "#EFEAE7FF"};
    Engine::Color FullScreenBackgroundColor{0, 0, 0, 0.84f};
    Engine::Color VignetteColor{0, 0, 0, 1};

    // Editor action: a sample dialogue in this style (nothing in the game calls it).
    void CreateDemoMenu() const;
};

}  // namespace KorVane::Menus
