/*
 * Ties the pause state of play to the visibility of this menu: Show pauses and Hide resumes. The
 * three buttons all close the menu first; restart then loads the level again, home leaves the
 * gameplay scene and continue does nothing more.
 */
#include "game/Gameplay/UI/PauseGameMenu.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/Gameplay/GameManager.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/UI/GameScreens.h"

namespace Brakmor {

using KorVane::Gameplay::GameManager;

BRAKMOR_REFLECT(PauseGameMenu) {
    type.Field("RestartLevelButton", &PauseGameMenu::RestartLevelButton)
        .Field("HomeButton", &PauseGameMenu::HomeButton)
        .Field("ContinueButton", &PauseGameMenu::ContinueButton);
}

PauseGameMenu* PauseGameMenu::Open() {
    GameplayManager* director = GameScreens::Director();
    // Without a director or canvas the menu is opened with a null parent.
    Engine::SceneObject* canvas = director ? director->GameplayCanvas.Get() : nullptr;
    return MenuOf::Open(canvas ? &canvas->Node() : nullptr);
}

void PauseGameMenu::OnCreate() {
    BasicMenuBase::OnCreate();
    if (Engine::Button* b = RestartLevelButton.Get())
        restart_ = b->OnClick.SubscribeScoped([this] { RestartLevelButtonClicked(); });
    if (Engine::Button* b = HomeButton.Get()) home_ = b->OnClick.SubscribeScoped([this] { HomeButtonClicked(); });
    if (Engine::Button* b = ContinueButton.Get())
        continue_ = b->OnClick.SubscribeScoped([this] { ContinueButtonClicked(); });
}

void PauseGameMenu::OnDestroy() {
    // The handlers capture a bare this, so they are released before the base class tears the menu
    // down.
    restart_.Reset();
    home_.Reset();
    continue_.Reset();
    BasicMenuBase::OnDestroy();
}

void PauseGameMenu::Show() {
    BasicMenuBase::Show();
    if (GameManager* manager = GameManager::Instance()) manager->PauseGameplay();
}

void PauseGameMenu::Hide() {
    // Mirrors Show in reverse: play resumes before the base class hides the menu.
    if (GameManager* manager = GameManager::Instance()) manager->ResumeGameplay();
    BasicMenuBase::Hide();
}

void PauseGameMenu::RestartLevelButtonClicked() {
    const GameplayManager* director = GameScreens::Director();
    // Without a director there is no level number to restart, so the press is ignored and the menu
    // stays open.
    if (!director) return;
    // Read before Close, so the restart does not depend on anything that closing may change.
    const int level = director->LevelNumber();
    Close();
    GameScreens::StartLevel(level);
}

void PauseGameMenu::HomeButtonClicked() {
    Close();
    if (GameManager* manager = GameManager::Instance()) manager->QuitGameplayScene();
}

void PauseGameMenu::ContinueButtonClicked() { Close(); }

}  // namespace Brakmor
