/*
 * Gives widget tests a clean engine state, a canvas to hang rectangles on and a way to advance
 * frames by hand. SetUp makes the canvas after resetting the world, so a derived fixture must not
 * create objects in its constructor.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"

namespace KorVane::Tests {

// A fresh world, an 800 x 600 screen and a screen-overlay canvas to put widgets on.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::Application::SetScreenSize(800, 600);
        Engine::Time::SetTimeScale(1);
        canvas = world.CreateObject("Canvas").AddComponent<Engine::Canvas>();
    }
    void TearDown() override {
        Engine::World::Reset();
        // The time scale is engine-wide, so a test that changed it would otherwise affect the
        // tests after it.
        Engine::Time::SetTimeScale(1);
    }
    void Step(int frames = 1, float delta = 0.02f) {
        for (int i = 0; i < frames; ++i) world.Step(delta);
    }
    // A rectangle under the canvas (or `parent`) with centre anchors.
    Engine::LayoutRect& Rect(const char* name, Engine::Vector2 position, Engine::Vector2 size,
                             Engine::Component* parent = nullptr) {
        Engine::SceneObject& o = world.CreateObject(name, &(parent ? *parent : *canvas).Node());
        auto* r = o.AddComponent<Engine::LayoutRect>();
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(position);
        return *r;
    }

    // Bound when the fixture is constructed, before SetUp resets the world, so Reset has to keep
    // this same object alive.
    Engine::World& world = Engine::World::Current();
    Engine::Canvas* canvas = nullptr;
};

}  // namespace KorVane::Tests
