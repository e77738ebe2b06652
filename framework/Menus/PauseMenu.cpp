/*
 * Ties the pause screen to gameplay: Show pauses it and Hide resumes it, whichever way the menu is
 * closed. The three buttons are subscribed on creation if present and released on destruction.
 * Each handler closes the menu through its stack, then restart and exit go on to their next step.
 */
#include "framework/Menus/PauseMenu.h"

#include "engine/ui/Button.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Menus/LevelSelectMenu.h"

namespace KorVane::Menus {

BRAKMOR_REFLECT(PauseMenu) {
    type.Field("RestartLevelButton", &PauseMenu::RestartLevelButton)
        .Field("ExitButton", &PauseMenu::ExitButton)
        .Field("ContinueButton", &PauseMenu::ContinueButton);
}

void PauseMenu::OnCreate() {
    BasicMenuBase::OnCreate();
    if (Engine::Button* b = RestartLevelButton.Get())
        restart_ = b->OnClick.SubscribeScoped([this] { RestartLevelButtonClicked(); });
    if (Engine::Button* b = ExitButton.Get()) exit_ = b->OnClick.SubscribeScoped([this] { ExitButtonClicked(); });
    if (Engine::Button* b = ContinueButton.Get())
        continue_ = b->OnClick.SubscribeScoped([this] { ContinueButtonClicked(); });
}

void PauseMenu::OnDestroy() {
    restart_.Reset();
    exit_.Reset();
    continue_.Reset();
    BasicMenuBase::OnDestroy();
}

void PauseMenu::Show() {
    BasicMenuBase::Show();
    if (Gameplay::GameManager* gm = Gameplay::GameManager::Instance()) gm->PauseGameplay();
}

void PauseMenu::Hide() {
    // Gameplay resumes as closing starts, not when its animation ends.
    if (Gameplay::GameManager* gm = Gameplay::GameManager::Instance()) gm->ResumeGameplay();
    BasicMenuBase::Hide();
}

void PauseMenu::RestartLevelButtonClicked() {
    Gameplay::GameManager* gm = Gameplay::GameManager::Instance();
    Gameplay::IGameplayManager* director = gm ? gm->GameplayManager() : nullptr;
    // Checked before Close, so without a director the click does nothing and the menu stays open.
    if (!director) return;
    Close();
    // After Close, whose Hide resumes gameplay, so the restart does not begin from the paused
    // state.
    director->RestartLevel();
}

void PauseMenu::ExitButtonClicked() {
    Close();
    // Goes to the game manager's stack, after this menu has been asked to leave.
    LevelSelectMenu::Open(nullptr);
}

void PauseMenu::ContinueButtonClicked() { Close(); }

}  // namespace KorVane::Menus
