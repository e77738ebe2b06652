#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"
#include "framework/Menus/MenuState.h"

namespace KorVane::Menus {

class MenuController;

// A screen: created from its template when it opens, destroyed when its closing animation
// ends. The template's object name equals the kind's short name, which is also what the
// one-instance rule compares.
class Menu : public Engine::Component {
    BRAKMOR_REFLECTED(Menu, Engine::Component)

public:
    // Opening this menu deactivates the menus below it; closing it reactivates them.
    bool DeactivateUnderlyingMenus = false;
    // At most one menu of this kind on the stack.
    bool AllowOnlyOneInstance = true;
    MenuState State = MenuState::Hidden;

    Engine::Event<> OnShow;     // opening starts
    Engine::Event<> OnVisible;  // opening animation ended
    Engine::Event<> OnHide;     // closing starts
    Engine::Event<> OnHidden;   // closing ended, just before the object goes

    // Back key, background tap, close button: closes, and reports the key as handled.
    virtual bool OnBackPressed();
    virtual bool CanOpen() const;
    virtual bool CanClose() const;
    virtual void Show();
    virtual void AnimateWindowOpening() = 0;
    virtual void Visible();
    virtual void Hide();
    virtual void AnimateWindowClosing() = 0;
    virtual void Hidden();

    // Opens this instance with show on the game manager's stack.
    void Open();
    // Asks the stack that holds this menu to close it.
    void Close();

    // The kind's short name.
    const std::string& TypeName() const { return GetType().name; }

    // The stack this menu was handed to; null before that or once the stack is gone.
    MenuController* Controller() const;
    void OnDestroy() override;

private:
    friend class MenuController;
    std::weak_ptr<MenuController* const> controller_;
};

}  // namespace KorVane::Menus
