// A frame of a busy cell: 40 alarmed NPCs (20 a side) choosing targets, testing sight past
// walls, making their shooting decisions and running on paths of the cell's baked navigation
// mesh towards enemies out of range, beside the same scene without them (physics and an idle
// navigation mesh). Target: the whole frame at most 4 ms, the NPCs' share at most 1 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Combat/Weapons/Weapon.h"
#include "framework/Helpers/Constants.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/Level/Waypoint.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/LevelGeneration/LevelGenerator.h"
#include "game/Gameplay/NPCs/NPC.h"

namespace {

using Team = KorVane::Combat::Teams::RelationshipState;

// Beyond a soldier's weapon range at the start: the sides are 36 m apart.
constexpr float ATTACK_DISTANCE = 20;
constexpr float RUNNING_SPEED = 4.5f;

// A soldier reduced to what the NPC base does itself: it aims, decides and, out of range,
// runs towards its target on the navigation mesh as a human soldier does.
class BenchSoldier : public Brakmor::NPC {
    BRAKMOR_REFLECTED(BenchSoldier, Brakmor::NPC)
public:
    void HandleAttackBehaviour() override {
        FindBestTarget();
        MoveToTarget();
    }
    void HandleEscapeBehaviour() override {}
    bool MoveToWaypoint(Brakmor::Waypoint& waypoint) override { return MoveToPosition(waypoint.Node().Position()); }
    bool MoveToPosition(Engine::Vector3 position) override {
        auto* agent = Owner().GetComponent<Engine::NavigationAgent>();
        return agent && agent->SetDestination(position);
    }
    void UpdateWhenAlive() override { TargetPosition(); }
    void GameplayUpdate() override {
        if (State() == Brakmor::NPCState::Alarmed) HandleAttackBehaviour();
    }
    Brakmor::NPCType GetNPCType() const override { return Brakmor::NPCType::Human; }
};
BRAKMOR_REFLECT(BenchSoldier) {}

Brakmor::LevelGeneration::Cell* BuildCell(bool withNPCs) {
    Engine::World::Reset();
    Engine::Application::SetPlaying(true);
    Engine::Random::InitState(1);
    Engine::World& world = Engine::World::Current();
    auto* director = world.CreateObject("Director").AddComponent<Brakmor::GameplayManager>();
    // A generator without cells: the director's first frame starts an empty level.
    director->LevelGenerator = world.CreateObject("Generator").AddComponent<Brakmor::LevelGeneration::LevelGenerator>();
    world.Step(1 / 60.0f);
    auto* cell = world.CreateObject("Cell").AddComponent<Brakmor::LevelGeneration::Cell>();
    director->SetCurrentCell(cell);
    // Scenery: walls between the sides and loose crates that the physics step simulates.
    for (int i = 0; i < 30; ++i) {
        Engine::SceneObject& wall = world.CreateObject("Wall", &cell->Node());
        wall.SetLayer(KorVane::Helpers::Constants::STATIC_ENVIRONMENT_LAYER);
        wall.Node().SetPosition({static_cast<float>(i % 6) * 6 - 15, 1, static_cast<float>(i / 6) * 6 - 12});
        wall.Node().SetLocalScale({3, 2, 0.3f});
        wall.AddComponent<Engine::BoxCollider>();
    }
    for (int i = 0; i < 60; ++i) {
        Engine::SceneObject& crate = world.CreateObject("Crate", &cell->Node());
        crate.SetLayer(KorVane::Helpers::Constants::DYNAMIC_ENVIRONMENT_LAYER);
        crate.Node().SetPosition({static_cast<float>(i % 10) * 3 - 15, 0.5f + static_cast<float>(i / 10), 20});
        crate.AddComponent<Engine::RigidBody>();
        crate.AddComponent<Engine::BoxCollider>();
    }
    Engine::SceneObject& ground = world.CreateObject("Ground", &cell->Node());
    ground.SetLayer(KorVane::Helpers::Constants::STATIC_ENVIRONMENT_LAYER);
    ground.Node().SetLocalScale({200, 1, 200});
    ground.Node().SetPosition({0, -0.5f, 0});
    ground.AddComponent<Engine::BoxCollider>();
    // Baked as the level generator bakes a level: the static scenery, with the gameplay
    // scene's surface settings.
    auto* surface = world.CreateObject("NavigationSurface").AddComponent<Engine::NavigationSurface>();
    surface->SetLayerMask(1u << KorVane::Helpers::Constants::STATIC_ENVIRONMENT_LAYER);
    surface->SetCellSize(0.3f);
    surface->SetSize({60, 10, 60});
    if (!surface->Bake()) return nullptr;
    if (withNPCs) {
        for (int i = 0; i < 40; ++i) {
            Engine::SceneObject& body = world.CreateObject("Soldier " + std::to_string(i), &cell->Node());
            const bool enemy = i % 2 == 0;
            body.Node().SetPosition({static_cast<float>(i / 2) * 1.5f - 15, 0, enemy ? -18.0f : 18.0f});
            body.AddComponent<Engine::BoxCollider>();
            auto* agent = body.AddComponent<Engine::NavigationAgent>();
            agent->SetSpeed(RUNNING_SPEED);
            agent->SetAcceleration(12);
            agent->SetRadius(0.35f);
            body.AddComponent<KorVane::Combat::Health::Health>();
            auto* weapon = body.AddComponent<KorVane::Combat::Weapons::Weapon>();
            weapon->AttackDistance = ATTACK_DISTANCE;
            world.BeginConstruction();
            auto* npc = body.AddComponent<BenchSoldier>();
            npc->NPCTeam = enemy ? Team::Enemy : Team::Ally;
            npc->Weapon = weapon;
            npc->ShootingProbability = 1;
            world.EndConstruction({&body});
            npc->SetCell(cell);
        }
    }
    cell->BeginGameplay();
    if (withNPCs) cell->AlarmNPCs({0, 0, 0}, 100);
    world.Step(1 / 60.0f);
    return cell;
}

// Soldiers walking a path now, and how far they have come, show that navigation is measured.
void CountMovement(benchmark::State& state, const Brakmor::LevelGeneration::Cell& cell) {
    int moving = 0;
    for (const auto& ref : cell.NPCs())
        if (const Brakmor::NPC* npc = ref.Get())
            if (const auto* agent = npc->Owner().GetComponent<Engine::NavigationAgent>(); agent && agent->HasPath())
                ++moving;
    state.counters["walking"] = moving;
}

void BM_BusyCellFrame(benchmark::State& state) {
    const Brakmor::LevelGeneration::Cell* cell = BuildCell(true);
    if (!cell) {
        state.SkipWithError("the cell's navigation mesh did not bake");
        return;
    }
    for (auto _ : state) Engine::World::Current().Step(1 / 60.0f);
    CountMovement(state, *cell);
    Engine::World::Reset();
}
BENCHMARK(BM_BusyCellFrame)->Unit(benchmark::kMillisecond);

void BM_SameCellWithoutNPCs(benchmark::State& state) {
    if (!BuildCell(false)) {
        state.SkipWithError("the cell's navigation mesh did not bake");
        return;
    }
    for (auto _ : state) Engine::World::Current().Step(1 / 60.0f);
    Engine::World::Reset();
}
BENCHMARK(BM_SameCellWithoutNPCs)->Unit(benchmark::kMillisecond);

// The heaviest query of a decision: every NPC choosing its best target once.
void BM_FortyTargetChoices(benchmark::State& state) {
    Brakmor::LevelGeneration::Cell* cell = BuildCell(true);
    if (!cell) {
        state.SkipWithError("the cell's navigation mesh did not bake");
        return;
    }
    for (auto _ : state) {
        for (const auto& ref : cell->NPCs()) {
            Brakmor::NPC* npc = ref.Get();
            Engine::Vector3 offset;
            benchmark::DoNotOptimize(cell->GetBestTarget(*npc, npc->OpposingTeam(), false, offset));
        }
    }
    Engine::World::Reset();
}
BENCHMARK(BM_FortyTargetChoices)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
