/*
 * Puts the engine's shared state into a known condition around each menu test and gives the tests
 * ways to advance frames, tap the screen and read whether game input is on. A tap on an element is
 * turned into a screen point and goes through the UI event system, so whatever handles pointers
 * decides what it hits.
 */
#include "tests/framework/Menus/MenuFixture.h"

#include "engine/content/Templates.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputActionSet.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiEventSystem.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Input/InputManager.h"

namespace KorVane::Tests {

void MenuTest::SetUp() {
    // The fixture's world reference is bound before this reset and used after it, so
    // World::Current() has to stay the same object across a reset.
    Engine::World::Reset();
    Engine::Application::SetScreenSize(1280, 720);
    Engine::Time::SetTimeScale(1);
    Gameplay::GameManager::SetStartLevelOverride(std::nullopt);
}

void MenuTest::TearDown() {
    Engine::World::Reset();
    // A test may leave the game paused at time scale 0.
    Engine::Time::SetTimeScale(1);
    Engine::Log::SetConsoleEnabled(true);
}

void MenuTest::Step(int frames, float delta) {
    for (int i = 0; i < frames; ++i) world.Step(delta);
}

Engine::TemplateRef MenuTest::TemplateNamed(const std::string& name) {
    Engine::TemplateRef ref;
    ref.name = name;
    ref.target = Engine::Templates::Find(name);
    return ref;
}

Engine::Vector2 MenuTest::CenterOf(const Engine::Component& uiElement) {
    const auto* rect = uiElement.Owner().GetComponent<Engine::LayoutRect>();
    // An element without a LayoutRect gives the default point instead of failing.
    if (!rect) return {};
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are taken as diagonal opposites: (100, 200) and (300, 260) give (200, 230).
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

void MenuTest::Tap(Engine::Vector2 screenPoint) {
    auto& ui = Engine::World::Current().System<Engine::UiEventSystem>();
    ui.SubmitPointer(0, screenPoint, true);
    ui.SubmitPointer(0, screenPoint, false);
}

// False means that the map is off or that any link on the way to it is null.
bool MenuTest::GameInputOn() {
    Input::InputManager* input = Input::InputManager::Instance();
    const Engine::InputActionSet* actions = input ? input->InputActions() : nullptr;
    const Engine::InputActionMap* game = actions ? actions->FindMap("Game") : nullptr;
    return game && game->Enabled();
}

}  // namespace KorVane::Tests
