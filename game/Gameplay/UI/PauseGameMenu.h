#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "framework/Menus/BasicMenu.h"

namespace Engine {
class Button;
}

namespace Brakmor {

// The pause screen of play: opening pauses at once, closing resumes; restart, home or continue.
class PauseGameMenu : public KorVane::Menus::BasicMenu<PauseGameMenu> {
    BRAKMOR_REFLECTED(PauseGameMenu, KorVane::Menus::BasicMenuBase)

public:
    Engine::Ref<Engine::Button> RestartLevelButton;
    Engine::Ref<Engine::Button> HomeButton;
    Engine::Ref<Engine::Button> ContinueButton;

    // Under the director's gameplay canvas.
    static PauseGameMenu* Open();

    void Show() override;
    void Hide() override;

    // Only with a level director: close, then a fresh load of its level.
    void RestartLevelButtonClicked();
    void HomeButtonClicked();
    void ContinueButtonClicked();

    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Subscription restart_, home_, continue_;
};

}  // namespace Brakmor
