/*
 * Gives combat tests a freshly reset world with a fixed random seed and, on request, a game
 * manager whose director supplies the spawn parent, the fragment storage and the shared exhaust.
 * The director registers itself with the manager when it is created and leaves when it is
 * destroyed, so the manager has to exist first. Tests then move time on by stepping frames by
 * hand.
 */
#include "tests/framework/Combat/Fixture/CombatFixture.h"

#include "engine/content/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Platform.h"
#include "framework/Gameplay/GameManager.h"

namespace KorVane::Tests {

BRAKMOR_REFLECT(CombatDirector) {}

void CombatDirector::OnCreate() {
    if (auto* gm = Gameplay::GameManager::Instance()) gm->RegisterGameplayManager(*this);
}

void CombatDirector::OnDestroy() {
    if (auto* gm = Gameplay::GameManager::Instance()) gm->UnregisterGameplayManager(*this);
}

void CombatTest::SetUp() {
    Engine::World::Reset();
    Engine::Platform::Reset();
    Engine::Random::InitState(7);
}

void CombatTest::TearDown() {
    // The world goes before the templates, so objects spawned from a template are gone by the time
    // it is cleared.
    Engine::World::Reset();
    Engine::Templates::Clear();
}

CombatDirector& CombatTest::AddDirector() {
    folder = std::make_unique<TempDataFolder>();
    world.CreateObject("GameManager").AddComponent<Gameplay::GameManager>();
    auto& directorObject = world.CreateObject("Director");
    auto* director = directorObject.AddComponent<CombatDirector>();
    auto& jet = world.CreateObject("Exhaust");
    exhaustSystem = jet.AddComponent<Engine::ParticleSystem>();
    exhaustSystem->RateOverTime = 0.0f;  // only what is emitted on purpose
    director->exhaust = std::make_unique<Helpers::SharedParticleSystem>(*exhaustSystem);
    return *director;
}

const Engine::Template& CombatTest::AddTemplate(const std::string& name, nlohmann::json root) {
    // The key overwrites any name in the JSON. An empty root becomes an object here, so {} makes a
    // template with nothing but a name.
    root["name"] = name;
    return Engine::Templates::Add(name, std::move(root));
}

Engine::SceneObject& CombatTest::Box(const std::string& name, Engine::Vector3 position, int layer, bool body) {
    auto& object = world.CreateObject(name);
    object.Node().SetPosition(position);
    object.SetLayer(layer);
    // Gravity is off so that stepping frames does not make the box fall.
    if (body) object.AddComponent<Engine::RigidBody>()->SetUseGravity(false);
    object.AddComponent<Engine::BoxCollider>();
    return object;
}

void CombatTest::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) world.Step(dt);
}

}  // namespace KorVane::Tests
