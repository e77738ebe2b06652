/*
 * Turns a click on the button of the same object into a request to the game manager's menu stack.
 * The subscription lasts from creation to destruction, and MenuName is read at each click.
 */
#include "framework/Menus/ShowMenuButton.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/Gameplay/GameManager.h"

namespace KorVane::Menus {

BRAKMOR_REFLECT(ShowMenuButton) { type.Field("MenuName", &ShowMenuButton::MenuName); }

void ShowMenuButton::OnCreate() {
    if (auto* button = Owner().GetComponent<Engine::Button>())
        click_ = button->OnClick.SubscribeScoped([this] { ShowMenu(MenuName); });
}

void ShowMenuButton::OnDestroy() { click_.Reset(); }

void ShowMenuButton::ShowMenu(std::string_view menuName) {
    Gameplay::GameManager* gm = Gameplay::GameManager::Instance();
    IMenuController* menus = gm ? gm->MenuController() : nullptr;
    // A missing controller and a refused menu end in the same warning.
    if (!menus || !menus->OpenMenu(menuName, nullptr, {}))
        Engine::Log::Warning("menu '" + std::string(menuName) + "' could not be opened");
}

}  // namespace KorVane::Menus
