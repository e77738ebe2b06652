/*
 * Creates menus from templates and keeps the open ones in a stack that decides which gets the back
 * key and whether game input is blocked. The openers by name create an instance and pass it to
 * OpenMenu(Menu&, bool), which checks, pushes and optionally shows it. Closing takes the entry off
 * first and then calls Hide, so a menu playing its closing animation is no longer on the stack.
 * Entries can die from outside, so opening, closing one menu and the back key begin by dropping
 * dead ones.
 */
#include "framework/Menus/MenuController.h"

#include <algorithm>
#include <string>

#include "engine/content/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "framework/Input/InputManager.h"
#include "framework/Menus/Menu.h"

namespace KorVane::Menus {

// The handle holds this controller's address. Menus keep only a weak reference to it, so it
// expires with the controller and they then read null.
MenuController::MenuController(std::vector<Engine::TemplateRef> menuTemplates, bool disableGameInputWhenMenusVisible)
    : DisableGameInputWhenMenusVisible(disableGameInputWhenMenusVisible),
      menuTemplates_(std::move(menuTemplates)),
      handle_(std::make_shared<MenuController* const>(this)) {}

MenuController::~MenuController() = default;

const Engine::Template* MenuController::GetMenuTemplate(std::string_view name) const {
    for (const Engine::TemplateRef& ref : menuTemplates_) {
        if (!ref.target) continue;
        const nlohmann::json& root = ref.target->Root();
        const auto it = root.find("name");
        // A missing or non-string name counts as no match; without the type check, get would throw
        // on a number, for example.
        if (it != root.end() && it->is_string() && it->get<std::string>() == name) return ref.target;
    }
    return nullptr;
}

Menu* MenuController::CreateMenuInstance(std::string_view name, Engine::SceneNode* parent) {
    const Engine::Template* t = GetMenuTemplate(name);
    if (!t) {
        Engine::Log::Warning("no menu template named '" + std::string(name) + "'");
        return nullptr;
    }
    Engine::SceneObject* object = Engine::Templates::Instantiate(*t, parent);
    if (!object) return nullptr;
    Menu* menu = object->GetComponent<Menu>();
    if (!menu) {
        Engine::Log::Error("menu template '" + std::string(name) + "' carries no menu on its root");
        // The pointer is null on this path, so after the cleanup the caller receives null as well.
        object->SetActive(false);
        Engine::World::Current().Destroy(*object);
    }
    return menu;
}

Menu* MenuController::PrepareMenu(std::string_view name, Engine::SceneNode* parent) {
    Menu* menu = CreateMenuInstance(name, parent);
    // Passing false leaves the menu on the stack but unshown, so the caller can fill it in and
    // then call Show itself.
    if (!menu || OpenMenu(*menu, false)) return menu;
    // Refused (a second one of its kind): it never shows, not even for a frame.
    menu->Owner().SetActive(false);
    Engine::World::Current().Destroy(menu->Owner());
    return nullptr;
}

Menu* MenuController::OpenMenu(std::string_view name, Engine::SceneNode* parent) {
    Menu* menu = CreateMenuInstance(name, parent);
    if (!menu || OpenMenu(*menu, true)) return menu;
    // The instance was made here, so a refusal destroys it here. The overload that takes a Menu
    // leaves a refused instance to its caller.
    menu->Owner().SetActive(false);
    Engine::World::Current().Destroy(menu->Owner());
    return nullptr;
}

bool MenuController::OpenMenu(Menu& instance, bool callShow) {
    DropDestroyedEntries();
    // A menu already on the stack is refused, so one instance never has two entries.
    if (std::find(stack_.begin(), stack_.end(), &instance) != stack_.end()) return false;
    // CanOpen looks for others of its kind through Controller(), so the handle must be in place
    // before the check. A refusal puts the old one back.
    const auto previous = std::exchange(instance.controller_, handle_);
    if (!instance.CanOpen()) {
        instance.controller_ = previous;
        return false;
    }
    if (!stack_.empty()) {
        // Runs before the push, so the new menu is not among those deactivated.
        if (instance.DeactivateUnderlyingMenus) SetUnderlyingActive(false);
        Engine::Canvas* canvas = instance.Owner().GetComponent<Engine::Canvas>();
        const Menu* top = Top();
        const Engine::Canvas* topCanvas = top ? top->Owner().GetComponent<Engine::Canvas>() : nullptr;
        // Only a tie is broken: 5 over 5 becomes 6, while 3 over 5 stays 3.
        if (canvas && topCanvas && canvas->SortingOrder == topCanvas->SortingOrder)
            canvas->SortingOrder = topCanvas->SortingOrder + 1;
    }
    // Pushed before Show, so OnShow listeners already find the menu on the stack.
    stack_.emplace_back(&instance);
    if (callShow) instance.Show();
    if (DisableGameInputWhenMenusVisible) SetOverlayVisible(true);
    return true;
}

void MenuController::CloseTopMenu() {
    DropDestroyedEntries();
    Menu* top = Top();
    if (!top || !top->CanClose()) return;
    const bool reactivate = top->DeactivateUnderlyingMenus;
    // Removed before Hide, so an OnHide listener that opens another menu works on a stack without
    // this one.
    stack_.pop_back();
    top->Hide();
    OverlayOffWhenEmpty();
    if (reactivate) SetUnderlyingActive(true);
}

void MenuController::CloseMenu(Menu& menu) {
    DropDestroyedEntries();
    // The top menu takes the other path because that one can also reactivate the menus below.
    if (&menu == Top()) {
        CloseTopMenu();
        return;
    }
    // A menu that may not close yet keeps its place on the stack, and the request is dropped.
    if (!menu.CanClose()) return;
    const auto it = std::find(stack_.begin(), stack_.end(), &menu);
    if (it == stack_.end()) return;
    stack_.erase(it);
    menu.Hide();
    OverlayOffWhenEmpty();
}

void MenuController::CloseAllMenus() {
    // Every entry leaves, whatever its state: dead ones are dropped, and menus still opening
    // or prepared but not shown close as well, so the loop always ends with an empty stack.
    while (!stack_.empty()) {
        // A copy of the entry, because pop_back destroys the one in the vector before Hide is
        // called.
        const Engine::Ref<Menu> top = stack_.back();
        stack_.pop_back();
        if (top) top->Hide();
    }
    if (DisableGameInputWhenMenusVisible) SetOverlayVisible(false);
}

Menu* MenuController::SearchForMenu(std::string_view typeName) const {
    for (const Engine::Ref<Menu>& entry : stack_)
        if (Menu* m = entry.Get(); m && m->TypeName() == typeName) return m;
    return nullptr;
}

bool MenuController::MenuHasFocus(const Menu& menu) const { return Top() == &menu; }

bool MenuController::HoldsLiveMenuOfType(std::string_view typeName, const Menu* except) const {
    return std::any_of(stack_.begin(), stack_.end(), [&](const Engine::Ref<Menu>& entry) {
        const Menu* m = entry.Get();
        return m && m != except && m->TypeName() == typeName;
    });
}

bool MenuController::BackPressed() {
    DropDestroyedEntries();
    Menu* top = Top();
    return top && top->OnBackPressed();
}

int MenuController::CountVisibleMenus() const {
    return static_cast<int>(std::count_if(stack_.begin(), stack_.end(), [](const auto& e) { return bool(e); }));
}

bool MenuController::OpenMenu(std::string_view name, Engine::SceneNode* parent, std::function<void()> onHide) {
    Menu* menu = OpenMenu(name, parent);
    if (!menu) return false;
    // Subscribed once the menu has been shown. An empty function is left out, since calling one
    // would throw.
    if (onHide) menu->OnHide.Subscribe(std::move(onHide));
    return true;
}

void MenuController::MenuDestroyed(Menu& menu) {
    const auto it = std::find(stack_.begin(), stack_.end(), &menu);
    // The usual case after a normal close, which took the entry off before the object was
    // destroyed.
    if (it == stack_.end()) return;
    stack_.erase(it);
    std::erase_if(stack_, [](const Engine::Ref<Menu>& e) { return !e; });
    OverlayOffWhenEmpty();
}

void MenuController::DropDestroyedEntries() {
    const auto before = stack_.size();
    std::erase_if(stack_, [](const Engine::Ref<Menu>& e) { return !e; });
    // Only a real removal touches the overlay; if the last entry was dead, game input comes back
    // here.
    if (stack_.size() != before) OverlayOffWhenEmpty();
}

void MenuController::OverlayOffWhenEmpty() {
    if (DisableGameInputWhenMenusVisible && stack_.empty()) SetOverlayVisible(false);
}

void MenuController::SetOverlayVisible(bool visible) {
    // Turning it off never creates an input manager (this also runs while a world is torn down).
    Input::InputManager* input = visible ? Input::InputManager::Instance() : Input::InputManager::Find();
    if (input) input->SetMenusOverlayVisible(visible);
}

void MenuController::SetUnderlyingActive(bool active) {
    for (const Engine::Ref<Menu>& entry : stack_) {
        Menu* m = entry.Get();
        if (!m) continue;
        m->Owner().SetActive(active);
        if (m->DeactivateUnderlyingMenus) break;
    }
}

// Also null when the last entry's object is gone, even with live menus below it; hence callers
// that act on the top drop dead entries first.
Menu* MenuController::Top() const { return stack_.empty() ? nullptr : stack_.back().Get(); }

}  // namespace KorVane::Menus
