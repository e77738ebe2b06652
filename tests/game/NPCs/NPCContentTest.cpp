#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/content/Content.h"
#include "engine/content/Templates.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "framework/Shaders/JumpFloodOutlineRenderer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/NPCs/HumanNPC.h"
#include "game/Gameplay/NPCs/PlayerSquad.h"
#include "tests/game/ShippedContent.h"

using namespace Brakmor;

namespace {
// The shipped gameplay scene playing level 1.
class NPCContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Brakmor::Tests::StartShippedContent();
    }
    void TearDown() override { Brakmor::Tests::EndShippedContent(); }
    // Each shipped chunk template on its own, settled one frame so its colliders are in the
    // physics world; with allProps every prop a level might turn on is on.
    static void ForEachChunk(bool allProps, const std::function<void(Engine::SceneObject&)>& check) {
        const char* assets = std::getenv("BRAKMOR_ASSETS");
        ASSERT_NE(assets, nullptr);
        for (const auto& entry : std::filesystem::directory_iterator(std::string(assets) + "/templates")) {
            const std::string name = entry.path().stem().string();
            if (name.rfind("Chunk", 0) != 0) continue;
            SCOPED_TRACE(name);
            const Engine::Template* t = Engine::Templates::Find(name);
            ASSERT_NE(t, nullptr);
            Engine::SceneObject* chunk =
                Engine::Templates::Instantiate(*t, nullptr, {0, 0, 0}, Engine::Quaternion::Identity());
            ASSERT_NE(chunk, nullptr);
            if (allProps)
                for (int i = 0; i < chunk->Node().ChildCount(); ++i)
                    if (Engine::SceneNode* group = chunk->Node().Child(i); group->Owner().Name() == "Props")
                        for (int k = 0; k < group->ChildCount(); ++k) group->Child(k)->Owner().SetActive(true);
            Engine::World::Current().Step(0.02f);
            check(*chunk);
            Engine::World::Current().DestroyImmediate(*chunk);
            Engine::World::Current().Step(0.02f);
        }
    }
    // The first collider met straight down from high above a point.
    static bool HitFromAbove(const Engine::Vector3& at, Engine::RaycastHit& hit) {
        const Engine::QueryFilter filter{0xffffffffu, Engine::QueryTriggers::Ignore, 100};
        return Engine::World::Current().System<Engine::PhysicsWorld>().Raycast(at + Engine::Vector3{0, 60, 0},
                                                                                {0, -1, 0}, hit, filter);
    }
    static void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) Engine::World::Current().Step(0.02f);
    }
};
}  // namespace

TEST_F(NPCContentTest, EveryNPCTemplateLoadsWithItsPartsWired) {
    Engine::LogCapture log;
    for (const char* name : {"EnemyRifleman", "EnemyRocketSoldier", "AllyRifleman", "Civilian", "CivilianYellow",
                             "CivilianWhite", "CivilianPink", "EnemyJeep", "EnemyTruck", "EnemyArmouredCar",
                             "EnemyTank", "EnemyBunker", "EnemyWatchtower", "EnemyAntiAirGun", "EnemyRadar"}) {
        SCOPED_TRACE(name);
        const Engine::Template* t = Engine::Templates::Find(name);
        ASSERT_NE(t, nullptr);
        Engine::SceneObject* o = Engine::Templates::Instantiate(*t, nullptr, {0, 0, 0}, Engine::Quaternion::Identity());
        ASSERT_NE(o, nullptr);
        NPC* npc = o->GetComponent<NPC>();
        ASSERT_NE(npc, nullptr);
        EXPECT_NE(npc->Health.Get(), nullptr);
        if (auto* human = dynamic_cast<HumanNPC*>(npc)) {
            EXPECT_NE(human->Agent(), nullptr);
            EXPECT_NE(human->MainCollider.Get(), nullptr);
            EXPECT_EQ(human->Weapon.Get() != nullptr, npc->NPCTeam != NPC::RelationshipState::Neutral);
        }
        Engine::World::Current().DestroyImmediate(*o);
    }
    for (const auto& line : log.Lines())
        if (line.level == Engine::LogLevel::Error || line.level == Engine::LogLevel::Warning)
            ADD_FAILURE() << line.text;
}

TEST_F(NPCContentTest, ALevelsFirstCellPlaysWithSoldiersOnTheirFeet) {
    ASSERT_TRUE(Engine::World::Current().LoadScene("Gameplay"));
    auto* director = Engine::World::Current().FindActive<GameplayManager>();
    ASSERT_NE(director, nullptr);
    Engine::LogCapture log;
    director->LoadLevel(1);
    Run(2);
    LevelGeneration::Cell* cell = director->CurrentCell();
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->IsActive());
    EXPECT_GT(cell->CountEnemyHumanNPCs(), 0);
    // The player's first shot wakes the allies; an alarm over the whole cell wakes everyone.
    PlayerSquad::OnPlayerOpenedFire.Invoke();
    cell->AlarmAll();
    Run(10);
    int humans = 0, moved = 0, onMesh = 0;
    for (const auto& r : cell->NPCs()) {
        auto* human = dynamic_cast<HumanNPC*>(r.Get());
        if (!human) continue;
        ++humans;
        EXPECT_NE(human->State(), NPCState::FallingDown) << human->Owner().Name();
        EXPECT_GT(human->Node().Position().y, -0.5f) << human->Owner().Name() << " fell through the ground";
        if (human->Alarmed()) ++moved;
        if (human->Agent() && human->Agent()->IsOnNavMesh()) ++onMesh;
    }
    EXPECT_GT(humans, 0);
    EXPECT_GT(moved, 0);
    EXPECT_EQ(onMesh, humans) << "every living human stands on the navigation mesh";
    for (const auto& line : log.Lines())
        if (line.level == Engine::LogLevel::Error) ADD_FAILURE() << line.text;
}

TEST_F(NPCContentTest, TheCellInPlayOutlinesItsEnemiesInOneFlood) {
    ASSERT_TRUE(Engine::World::Current().LoadScene("Gameplay"));
    auto* director = Engine::World::Current().FindActive<GameplayManager>();
    ASSERT_NE(director, nullptr);
    director->LoadLevel(1);
    Run(2);
    LevelGeneration::Cell* cell = director->CurrentCell();
    ASSERT_NE(cell, nullptr);
    int outlined = 0;
    for (const auto& r : cell->NPCs()) {
        NPC* npc = r.Get();
        if (!npc) continue;
        const auto* outline = npc->Owner().GetComponent<JumpFloodOutlineRenderer>();
        SCOPED_TRACE(npc->Owner().Name());
        // The cell's own vehicles and structures are its marked targets; soldiers and civilians
        // carry no outline.
        if (npc->NPCTeam != NPC::RelationshipState::Enemy || dynamic_cast<HumanNPC*>(npc)) {
            EXPECT_EQ(outline, nullptr);
            continue;
        }
        ASSERT_NE(outline, nullptr);
        EXPECT_TRUE(outline->IsActiveAndEnabled());
        EXPECT_FALSE(outline->renderers.empty());
        ++outlined;
    }
    EXPECT_GT(outlined, 0);
    ASSERT_NE(Engine::Camera::Main(), nullptr);
    EXPECT_EQ(JumpFloodOutlineRenderer::CreateRequests(*Engine::Camera::Main()).size(), 1u);
    cell->DeactivateCell();
    EXPECT_TRUE(JumpFloodOutlineRenderer::CreateRequests(*Engine::Camera::Main()).empty());
}

// A structure cannot move: placed inside a building it can be neither seen nor hit from the
// helicopter, and its cell is never cleared. From above, each is the first thing met over its place.
TEST_F(NPCContentTest, EveryStructureOfAChunkIsTheFirstThingSeenFromAboveItsPlace) {
    int places = 0;
    ForEachChunk(false, [&](Engine::SceneObject& chunk) {
        for (int i = 0; i < chunk.Node().ChildCount(); ++i) {
            const Engine::SceneNode* place = chunk.Node().Child(i);
            if (place->Owner().Name() != "StructurePlace" || place->ChildCount() == 0) continue;
            ++places;
            const Engine::SceneObject& structure = place->Child(0)->Owner();
            Engine::RaycastHit hit;
            ASSERT_TRUE(HitFromAbove(place->Position(), hit));
            bool onStructure = false;
            for (const Engine::SceneNode* n = &hit.collider->Owner().Node(); n; n = n->Parent())
                onStructure = onStructure || &n->Owner() == &structure;
            EXPECT_TRUE(onStructure) << structure.Name() << " is under " << hit.collider->Owner().Name();
        }
    });
    EXPECT_GT(places, 0);
}

// People spawn at, hide at and flee to a chunk's waypoints: one inside a building, a structure
// or a prop stands in solid walls, out of the helicopter's reach, and its cell is never cleared.
// From above, nothing higher than a person's head stands over a waypoint.
TEST_F(NPCContentTest, NoWaypointOfAChunkIsInsideSolidScenery) {
    constexpr float HEAD_HEIGHT = 1.8f;
    // The tank's hull is exactly head high: the ray meets it at 1.8 m give or take a rounding,
    // which differs between the architectures' physics libraries.
    constexpr float ROUNDING = 0.001f;
    int waypoints = 0;
    ForEachChunk(true, [&](Engine::SceneObject& chunk) {
        for (int i = 0; i < chunk.Node().ChildCount(); ++i) {
            const Engine::SceneNode* group = chunk.Node().Child(i);
            if (group->Owner().Name() != "Waypoints") continue;
            for (int w = 0; w < group->ChildCount(); ++w) {
                const Engine::SceneNode* waypoint = group->Child(w);
                ++waypoints;
                const Engine::Vector3 at = waypoint->Position();
                Engine::RaycastHit hit;
                ASSERT_TRUE(HitFromAbove(at, hit)) << waypoint->Owner().Name() << " stands over nothing";
                EXPECT_LE(hit.point.y, at.y + HEAD_HEIGHT + ROUNDING)
                    << waypoint->Owner().Name() << " is inside " << hit.collider->Owner().Name();
            }
        }
    });
    EXPECT_GT(waypoints, 0);
}
