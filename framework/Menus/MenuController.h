#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "framework/Input/IBackKeyHandler.h"
#include "framework/Menus/IMenuController.h"

namespace Engine {
class SceneNode;
class Template;
}  // namespace Engine

namespace KorVane::Input {
class InputManager;
}

namespace KorVane::Menus {

class Menu;

// The stack of open menus, owned by the game manager. Index 0 is the bottom (the first
// opened), the last entry the top. Menus open by the object name of their template. Entries
// whose object was destroyed while on the stack are dropped, so they neither take the back
// key nor keep game input off.
class MenuController : public IMenuController, public Input::IBackKeyHandler {
public:
    explicit MenuController(std::vector<Engine::TemplateRef> menuTemplates = {},
                            bool disableGameInputWhenMenusVisible = true);
    ~MenuController() override;
    MenuController(const MenuController&) = delete;
    MenuController& operator=(const MenuController&) = delete;

    // Governs the game-input overlay both ways: on at the first open, off when the stack empties.
    bool DisableGameInputWhenMenusVisible = true;

    // The first template whose root object is named `name`; null when none.
    const Engine::Template* GetMenuTemplate(std::string_view name) const;
    // An instance of that template under `parent` (the scene root for null); null when no
    // template has the name or its root carries no menu.
    Menu* CreateMenuInstance(std::string_view name, Engine::SceneNode* parent);
    // Pushed, not shown. Null when there is no template or the menu may not open (the
    // instance is then destroyed).
    Menu* PrepareMenu(std::string_view name, Engine::SceneNode* parent);
    // Pushed and shown; the same null cases.
    Menu* OpenMenu(std::string_view name, Engine::SceneNode* parent);
    // The stack rule: false, with nothing changed, when the menu may not open.
    bool OpenMenu(Menu& instance, bool callShow);

    void CloseMenu(Menu& menu);
    void CloseTopMenu();
    void CloseAllMenus() override;

    // The first menu from the bottom whose kind has that name.
    Menu* SearchForMenu(std::string_view typeName) const;
    bool MenuHasFocus(const Menu& menu) const;
    // Live menus of that kind on the stack other than `except`.
    bool HoldsLiveMenuOfType(std::string_view typeName, const Menu* except = nullptr) const;

    // The top menu's answer; false when the stack is empty.
    bool BackPressed() override;
    // Live entries on the stack (opening, visible or prepared).
    int CountVisibleMenus() const override;
    bool OpenMenu(std::string_view name, Engine::SceneNode* parent, std::function<void()> onHide) override;

    // Bottom first. Entries may read as none until the next operation drops them.
    const std::vector<Engine::Ref<Menu>>& Stack() const { return stack_; }

    // A menu tells its stack that it is going.
    void MenuDestroyed(Menu& menu);

private:
    void DropDestroyedEntries();
    void SetOverlayVisible(bool visible);
    void OverlayOffWhenEmpty();
    // Walks from the bottom up to and including the first flagged menu.
    void SetUnderlyingActive(bool active);
    Menu* Top() const;

    std::vector<Engine::TemplateRef> menuTemplates_;
    std::vector<Engine::Ref<Menu>> stack_;
    std::shared_ptr<MenuController* const> handle_;
};

}  // namespace KorVane::Menus
