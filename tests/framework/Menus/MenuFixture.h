#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"
#include "tests/framework/Helpers/TempDataFolder.h"

namespace Engine {
class LayoutRect;
class SceneObject;
}  // namespace Engine

namespace KorVane::Tests {

// A fresh world on a 1280 x 720 screen with a fresh data folder; the shipped templates are
// found through the assets folder.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Frames of `delta` seconds of unscaled time.
    void Step(int frames = 1, float delta = 0.02f);
    // Past the 0.5 s window animation.
    void Settle() { Step(30); }

    static Engine::TemplateRef TemplateNamed(const std::string& name);
    // The screen point at the middle of a UI element.
    static Engine::Vector2 CenterOf(const Engine::Component& uiElement);
    // A press and release of the primary pointer there.
    static void Tap(Engine::Vector2 screenPoint);
    static void Tap(const Engine::Component& uiElement) { Tap(CenterOf(uiElement)); }
    // Whether the input manager's Game map is on (created on demand).
    static bool GameInputOn();

    TempDataFolder folder;
    Engine::World& world = Engine::World::Current();
};

}  // namespace KorVane::Tests
