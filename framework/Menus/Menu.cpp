/*
 * Holds a menu's life cycle and passes its open and close requests to a menu stack. Show and Hide
 * start a phase: they set the state, raise the event, then begin the animation. Visible and Hidden
 * finish the phase. The state is set before each event, so a listener already reads the new one.
 */
#include "framework/Menus/Menu.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Menus/MenuController.h"

namespace KorVane::Menus {

BRAKMOR_REFLECT(Menu) {
    type.Field("DeactivateUnderlyingMenus", &Menu::DeactivateUnderlyingMenus)
        .Field("AllowOnlyOneInstance", &Menu::AllowOnlyOneInstance);
}

namespace {
MenuController* GameManagerStack() {
    Gameplay::GameManager* gm = Gameplay::GameManager::Instance();
    return gm ? dynamic_cast<MenuController*>(gm->MenuController()) : nullptr;
}
}  // namespace

MenuController* Menu::Controller() const {
    const auto handle = controller_.lock();
    return handle ? *handle : nullptr;
}

bool Menu::OnBackPressed() {
    Close();
    return true;
}

bool Menu::CanOpen() const {
    if (AllowOnlyOneInstance) {
        // The stack handed to this menu comes first, the game manager's is the fallback. Passing
        // this menu as the exception keeps its own entry from blocking it.
        const MenuController* stack = Controller();
        if (!stack) stack = GameManagerStack();
        if (stack && stack->HoldsLiveMenuOfType(TypeName(), this)) return false;
    }
    return State == MenuState::Hidden;
}

bool Menu::CanClose() const { return State == MenuState::Visible; }

void Menu::Show() {
    State = MenuState::Opening;
    OnShow.Invoke();
    AnimateWindowOpening();
}

void Menu::Visible() {
    State = MenuState::Visible;
    OnVisible.Invoke();
}

void Menu::Hide() {
    State = MenuState::Closing;
    OnHide.Invoke();
    AnimateWindowClosing();
}

void Menu::Hidden() {
    State = MenuState::Hidden;
    OnHidden.Invoke();
    // Comes last, so OnHidden listeners still find the object.
    Engine::World::Current().Destroy(Owner());
}

void Menu::Open() {
    if (MenuController* stack = GameManagerStack()) stack->OpenMenu(*this, true);
}

void Menu::Close() {
    MenuController* stack = Controller();
    if (!stack) stack = GameManagerStack();
    if (stack) stack->CloseMenu(*this);
}

void Menu::OnDestroy() {
    // No fallback to the game manager here: a menu that was never handed to a stack has no entry
    // to remove.
    if (MenuController* stack = Controller()) stack->MenuDestroyed(*this);
}

}  // namespace KorVane::Menus
