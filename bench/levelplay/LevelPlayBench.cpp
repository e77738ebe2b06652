// A frame of a busy cell: 40 alarmed NPCs (20 a side) choosing targets, testing sight past
// walls and making their shooting decisions, beside the same scene without them (physics
// alone). Target: the whole frame at most 4 ms, the NPCs' share at most 1 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Combat/Weapons/Weapon.h"
#include "framework/Helpers/Constants.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/LevelGeneration/LevelGenerator.h"
#include "game/Gameplay/NPCs/NPC.h"

namespace {

using Team = KorVane::Combat::Teams::RelationshipState;

// A soldier reduced to what the NPC base does itself: it stands, aims and decides.
class BenchSoldier : public Brakmor::NPC {
    BRAKMOR_REFLECTED(BenchSoldier, Brakmor::NPC)
public:
    void HandleAttackBehaviour() override { FindBestTarget(); }
    void HandleEscapeBehaviour() override {}
    bool MoveToWaypoint(Brakmor::Waypoint&) override { return false; }
    bool MoveToPosition(Engine::Vector3) override { return false; }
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
    ground.Node().SetLocalScale({200, 1, 200});
    ground.Node().SetPosition({0, -0.5f, 0});
    ground.AddComponent<Engine::BoxCollider>();
    if (withNPCs) {
        for (int i = 0; i < 40; ++i) {
            Engine::SceneObject& body = world.CreateObject("Soldier " + std::to_string(i), &cell->Node());
            const bool enemy = i % 2 == 0;
            body.Node().SetPosition({static_cast<float>(i / 2) * 1.5f - 15, 0, enemy ? -18.0f : 18.0f});
            body.AddComponent<Engine::BoxCollider>();
            body.AddComponent<KorVane::Combat::Health::Health>();
            auto* weapon = body.AddComponent<KorVane::Combat::Weapons::Weapon>();
            weapon->AttackDistance = 60;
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

void BM_BusyCellFrame(benchmark::State& state) {
    BuildCell(true);
    for (auto _ : state) Engine::World::Current().Step(1 / 60.0f);
    Engine::World::Reset();
}
BENCHMARK(BM_BusyCellFrame)->Unit(benchmark::kMillisecond);

void BM_SameCellWithoutNPCs(benchmark::State& state) {
    BuildCell(false);
    for (auto _ : state) Engine::World::Current().Step(1 / 60.0f);
    Engine::World::Reset();
}
BENCHMARK(BM_SameCellWithoutNPCs)->Unit(benchmark::kMillisecond);

// The heaviest query of a decision: every NPC choosing its best target once.
void BM_FortyTargetChoices(benchmark::State& state) {
    Brakmor::LevelGeneration::Cell* cell = BuildCell(true);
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
