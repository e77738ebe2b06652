/*
 * Builds test scenes in code and clears shared state around each test. Tests register builders by
 * name, and loading a scene makes the world call back into the fixture, which looks up the name
 * and fills the scene. The test director announces itself to the game manager when created and
 * withdraws when destroyed.
 */
#include "tests/framework/Gameplay/GameplayFixture.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"

namespace KorVane::Tests {

BRAKMOR_REFLECT(TestDirector) {}

void TestDirector::OnCreate() {
    // Recorded before registering, so it precedes any level load that registration sets off.
    events.push_back("director created");
    if (auto* gm = Gameplay::GameManager::Instance()) gm->RegisterGameplayManager(*this);
}

void TestDirector::OnDestroy() {
    // The manager may already be gone when a world is torn down, so its absence is accepted.
    if (auto* gm = Gameplay::GameManager::Instance()) gm->UnregisterGameplayManager(*this);
}

void GameplayTest::SetUp() {
    Engine::World::Reset();
    Engine::Platform::Reset();
    Gameplay::GameManager::SetStartLevelOverride(std::nullopt);
    // These lists are static and would carry entries from one test to the next.
    TestDirector::loaded.clear();
    TestDirector::events.clear();
    world.SetSceneBuilder([this](Engine::Scene& scene, const std::string& name) {
        auto it = builders_.find(name);
        // Returning false reports an unknown scene name, on which LoadMain relies to give null.
        if (it == builders_.end()) return false;
        it->second(scene);
        return true;
    });
}

void GameplayTest::TearDown() {
    Engine::World::Reset();
    Engine::Log::SetConsoleEnabled(true);
}

void GameplayTest::AddMainScene(std::function<void(Gameplay::GameManager&)> configure) {
    // The callback is captured by value because it runs later, when the scene loads and the
    // argument no longer exists.
    AddScene("Main", [this, configure](Engine::Scene& scene) {
        Engine::SceneObject& camera = scene.CreateObject("Main Camera");
        auto* cam = camera.AddComponent<Engine::Camera>();
        Engine::SceneObject& item = scene.CreateObject("Menu Background");
        mainCamera = &camera;
        hiddenItem = &item;
        auto* gm = scene.CreateObject("GameManager").AddComponent<Gameplay::GameManager>();
        gm->MainSceneCam = cam;
        gm->ItemsToHideDuringGameplay = {Engine::Ref<Engine::SceneObject>(&item)};
        gm->GameplayScenes = {"Gameplay"};
        if (configure) configure(*gm);
    });
}

void GameplayTest::AddGameplayScene(const std::string& name) {
    AddScene(name, [](Engine::Scene& scene) {
        scene.CreateObject("Gameplay Camera").AddComponent<Engine::Camera>();
        scene.CreateObject("Director").AddComponent<TestDirector>();
    });
}

// Hands out the manager created by the load. It belongs to the world, so the pointer ends with the
// next reset.
Gameplay::GameManager* GameplayTest::LoadMain() {
    if (!world.LoadScene("Main")) return nullptr;
    return Gameplay::GameManager::Instance();
}

void GameplayTest::Step(int frames, float delta) {
    for (int i = 0; i < frames; ++i) world.Step(delta);
}

}  // namespace KorVane::Tests
