#pragma once
#include "engine/core/Log.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Menus/MenuController.h"

namespace Engine {
class SceneNode;
}

namespace KorVane::Menus {

// The typed openers of a menu kind T: T's short name is the template name. Base is the menu
// class T derives through (Menu or BasicMenuBase).
template <class T, class Base>
class MenuOf : public Base {
public:
    // Pushed, not shown; null when there is no such template, the menu may not open, or the
    // instance is not a T.
    static T* Prepare(Engine::SceneNode* parent = nullptr) {
        MenuController* stack = GameManagerStack();
        return stack ? Prepare(*stack, parent) : nullptr;
    }
    static T* Prepare(MenuController& stack, Engine::SceneNode* parent) {
        return Typed(stack.PrepareMenu(T::StaticType().name, parent));
    }
    // Pushed and shown; the same null cases.
    static T* Open(Engine::SceneNode* parent = nullptr) {
        MenuController* stack = GameManagerStack();
        return stack ? Open(*stack, parent) : nullptr;
    }
    static T* Open(MenuController& stack, Engine::SceneNode* parent) {
        return Typed(stack.OpenMenu(T::StaticType().name, parent));
    }

private:
    static MenuController* GameManagerStack() {
        Gameplay::GameManager* gm = Gameplay::GameManager::Instance();
        auto* stack = gm ? dynamic_cast<MenuController*>(gm->MenuController()) : nullptr;
        if (!stack) Engine::Log::Error("no menu stack to open '" + T::StaticType().name + "' on");
        return stack;
    }
    static T* Typed(Menu* menu) {
        if (!menu) return nullptr;
        T* typed = dynamic_cast<T*>(menu);
        if (!typed) Engine::Log::Error("menu template '" + T::StaticType().name + "' holds another kind of menu");
        return typed;
    }
};

}  // namespace KorVane::Menus
