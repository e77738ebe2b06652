#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/Menus/BasicMenu.h"

namespace Engine {
class Button;
}

namespace KorVane::Menus {

// The framework's pause screen: gameplay pauses while it shows; restart, exit to the level
// selection, or continue.
class PauseMenu : public BasicMenu<PauseMenu> {
    BRAKMOR_REFLECTED(PauseMenu, BasicMenuBase)

public:
    Engine::Ref<Engine::Button> RestartLevelButton;
    Engine::Ref<Engine::Button> ExitButton;
    Engine::Ref<Engine::Button> ContinueButton;

    void Show() override;
    void Hide() override;

    // Only with a registered level director: close, then restart in place.
    void RestartLevelButtonClicked();
    void ExitButtonClicked();
    void ContinueButtonClicked();

    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Subscription restart_, exit_, continue_;
};

}  // namespace KorVane::Menus
