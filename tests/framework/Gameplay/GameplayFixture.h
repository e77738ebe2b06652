#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Gameplay/IGameplayManager.h"
#include "framework/Menus/IMenuController.h"
#include "tests/framework/Helpers/TempDataFolder.h"

namespace KorVane::Tests {

// Stands in for the menu stack: remembers what was opened and hides it on request.
class TestMenuController : public Menus::IMenuController {
public:
    struct Opened {
        std::string name;
        std::function<void()> onHide;
    };
    std::vector<Opened> opened;
    int closeAllCalls = 0;
    bool canOpen = true;

    int CountVisibleMenus() const override { return static_cast<int>(opened.size()); }
    void CloseAllMenus() override {
        ++closeAllCalls;
        HideAll();
    }
    bool OpenMenu(std::string_view name, Engine::SceneNode*, std::function<void()> onHide) override {
        if (!canOpen) return false;
        opened.push_back({std::string(name), std::move(onHide)});
        return true;
    }
    void HideAll() {
        auto menus = std::exchange(opened, {});
        for (auto& m : menus)
            if (m.onHide) m.onHide();
    }
};

// A level director that registers at creation and records the levels it is asked to load.
class TestDirector : public Engine::Component, public Gameplay::IGameplayManager {
    BRAKMOR_REFLECTED(TestDirector, Engine::Component)
public:
    static inline std::vector<int> loaded;
    static inline std::vector<std::string> events;

    int ExecutionOrder() const override { return -2; }
    void OnCreate() override;
    void OnDestroy() override;
    void LoadLevel(int levelNumber) override {
        loaded.push_back(levelNumber);
        events.push_back("LoadLevel " + std::to_string(levelNumber));
    }
    void RestartLevel() override {}
    Engine::SceneNode* GetSpawnParent() override { return &Node(); }
    Combat::Fragments::FragmentsStorage* GetFragmentsParent(Engine::Collider&) override { return nullptr; }
    void PauseGameplayRequested() override {}
    Helpers::SharedParticleSystem* GetSharedParticleSystem(int) override { return nullptr; }
};

// Scenes built in code by name, a fresh data folder, and a reset world around each test.
class GameplayTest : public ::testing::Test {
protected:
    using Builder = std::function<void(Engine::Scene&)>;

    void SetUp() override;
    void TearDown() override;

    void AddScene(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
    // A first scene with a camera and a game manager; `configure` runs before the hooks.
    void AddMainScene(std::function<void(Gameplay::GameManager&)> configure = {});
    // A gameplay scene with its own camera and a TestDirector.
    void AddGameplayScene(const std::string& name);
    Gameplay::GameManager* LoadMain();
    void Step(int frames = 1, float delta = 0.02f);

    TempDataFolder folder;
    Engine::World& world = Engine::World::Current();
    Engine::Ref<Engine::SceneObject> mainCamera;
    Engine::Ref<Engine::SceneObject> hiddenItem;

private:
    std::map<std::string, Builder> builders_;
};

}  // namespace KorVane::Tests
