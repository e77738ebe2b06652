#pragma once
#include <functional>
#include <string_view>

namespace Engine {
class SceneNode;
}

namespace KorVane::Menus {

// What the game manager needs of the menu stack it owns.
class IMenuController {
public:
    virtual ~IMenuController() = default;
    // Entries on the stack (opening, visible or prepared).
    virtual int CountVisibleMenus() const = 0;
    // Ends with an empty stack.
    virtual void CloseAllMenus() = 0;
    // Opens and shows the menu template of that name under `parent` (the scene root for
    // null). `onHide` runs when that menu starts to close. False when no menu opened.
    virtual bool OpenMenu(std::string_view name, Engine::SceneNode* parent, std::function<void()> onHide) = 0;
};

}  // namespace KorVane::Menus
