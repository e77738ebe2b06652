/*
 * Gives level tests a world with one cell and an NPC whose moves and decisions are recorded
 * instead of carried out. A test adds NPCs and waypoints through the fixture, calls NPC or cell
 * code or steps frames, and then reads the recorded fields. The world owns the objects behind the
 * returned references and raw pointers, so these must not be used after it is reset.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/Level/Waypoint.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/NPCs/NPC.h"
#include "tests/framework/Helpers/TempDataFolder.h"

namespace Brakmor::Tests {

// An NPC kind for tests: records what the NPC tree asks of its kinds.
class TestNPC : public NPC {
    BRAKMOR_REFLECTED(TestNPC, NPC)
public:
    NPCType Kind = NPCType::Human;
    int gameplayUpdates = 0;
    int attackDecisions = 0;
    Waypoint* movedToWaypoint = nullptr;
    // Empty until a position move is asked for; a test that loops must reset it each round to see
    // that round's answer.
    std::optional<Engine::Vector3> movedToPosition;

    void HandleAttackBehaviour() override { ++attackDecisions; }
    void HandleEscapeBehaviour() override {}
    // Reports success without moving anything, so the caller's choice can be read from the pointer
    // while the NPC stays put.
    bool MoveToWaypoint(Waypoint& waypoint) override {
        movedToWaypoint = &waypoint;
        return true;
    }
    bool MoveToPosition(Engine::Vector3 position) override {
        movedToPosition = position;
        return true;
    }
    void UpdateWhenAlive() override {}
    void GameplayUpdate() override { ++gameplayUpdates; }
    NPCType GetNPCType() const override { return Kind; }
    void Shooting(float seconds) { isShooting_ = seconds; }
    void ShootThroughWalls(bool value) { canShootThroughWalls_ = value; }
};

// A reset world with a level director and one cell in play; NPCs made in code.
class LevelPlayTest : public ::testing::Test {
protected:
    using Team = KorVane::Combat::Teams::RelationshipState;
    void SetUp() override;
    void TearDown() override;

    TestNPC& AddNPC(const std::string& name, Engine::Vector3 position, Team team, NPCType kind = NPCType::Human,
                    float difficulty = 0);
    Waypoint& AddWaypoint(Engine::Vector3 position, WaypointType type);
    void Frames(int n, float dt);

    // Bound before SetUp runs, so it depends on a reset keeping the same World object.
    Engine::World& world = Engine::World::Current();
    std::unique_ptr<KorVane::Tests::TempDataFolder> folder;
    GameplayManager* director = nullptr;
    LevelGeneration::Cell* cell = nullptr;
};

}  // namespace Brakmor::Tests
