#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/Templates.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "framework/Gameplay/IGameplayManager.h"
#include "framework/Helpers/SharedParticleSystem.h"
#include "tests/framework/Helpers/TempDataFolder.h"

namespace Engine {
class ParticleSystem;
class SceneObject;
}  // namespace Engine
namespace KorVane::Gameplay {
class GameManager;
}

namespace KorVane::Tests {

// A level director for combat: a spawn parent, an optional fragment storage and one shared
// exhaust emitter at index 0.
class CombatDirector : public Engine::Component, public Gameplay::IGameplayManager {
    BRAKMOR_REFLECTED(CombatDirector, Engine::Component)
public:
    Combat::Fragments::FragmentsStorage* storage = nullptr;
    std::unique_ptr<Helpers::SharedParticleSystem> exhaust;

    void OnCreate() override;
    void OnDestroy() override;
    void LoadLevel(int) override {}
    void RestartLevel() override {}
    Engine::SceneNode* GetSpawnParent() override { return &Node(); }
    Combat::Fragments::FragmentsStorage* GetFragmentsParent(Engine::Collider&) override { return storage; }
    void PauseGameplayRequested() override {}
    Helpers::SharedParticleSystem* GetSharedParticleSystem(int index) override {
        return index == 0 ? exhaust.get() : nullptr;
    }
};

// A reset world with physics stepped by hand; optionally a game manager with a director.
class CombatTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A game manager and a CombatDirector (with an exhaust emitter).
    CombatDirector& AddDirector();
    // A template made in code.
    static const Engine::Template& AddTemplate(const std::string& name, nlohmann::json root);
    static Engine::TemplateRef Ref(const std::string& name) { return {Engine::Templates::Find(name), name}; }
    // An object with a box collider on the layer, optionally with a body.
    Engine::SceneObject& Box(const std::string& name, Engine::Vector3 position, int layer, bool body = false);
    void Frames(int n, float dt = 0.02f);

    Engine::World& world = Engine::World::Current();
    std::unique_ptr<TempDataFolder> folder;
    Engine::ParticleSystem* exhaustSystem = nullptr;
};

}  // namespace KorVane::Tests
