// The shipped content: every chunk brings waypoints and spawn points, and a generated level's
// cells hold them, with only the spawn points their areas allow.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/Content.h"
#include "engine/content/Templates.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/Level/NPCSpawnPoint.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/LevelGeneration/LevelGenerator.h"

namespace Brakmor::Tests {
namespace {

TEST(ChunkWaypointsTest, EveryCellOfAGeneratedLevelHasPointsToHideAndToSpawn) {
    // The world, the content and the playing flag are global state shared with other tests, so
    // whatever an earlier test left is cleared before the scene is loaded.
    Engine::World::Reset();
    Engine::Content::Clear();
    Engine::Content::InstallSceneBuilder();
    Engine::Application::SetPlaying(true);
    ASSERT_TRUE(Engine::World::Current().LoadScene("Gameplay"));
    auto* director = GameplayManager::Find();
    ASSERT_NE(director, nullptr);
    director->LoadLevel(3);
    const auto* generator = director->LevelGenerator.Get();
    ASSERT_NE(generator, nullptr);
    // With no cells the loop below would run zero times and the test would pass without having
    // checked anything.
    ASSERT_GT(generator->CellsCount(), 0);
    for (const auto& ref : generator->Cells()) {
        const LevelGeneration::Cell* cell = ref.Get();
        ASSERT_NE(cell, nullptr);
        // Counted anew for each cell, so a cell with three hideouts and no escape fails even if
        // its neighbour has escapes to spare.
        int hideouts = 0, escapes = 0;
        for (const auto& w : cell->Waypoints()) {
            hideouts += w->Type == WaypointType::Hideout ? 1 : 0;
            escapes += w->Type == WaypointType::Escape ? 1 : 0;
        }
        EXPECT_GT(hideouts, 0);
        EXPECT_GT(escapes, 0);
        EXPECT_FALSE(cell->SpawnPoints().empty());
        // A point that is still listed has to be active, and its type has to fit the teams allowed
        // at that point.
        for (const auto& p : cell->SpawnPoints()) {
            EXPECT_TRUE(p->Owner().ActiveSelf());
            EXPECT_TRUE(NPCSpawnPoint::IsAllowedIn(p->Type, p->AllowedTeams()));
        }
    }
    EXPECT_FALSE(director->Waypoints().empty());
    // Leaves an empty world and the playing flag off for the next test.
    Engine::World::Reset();
    Engine::Application::SetPlaying(false);
}

}  // namespace
}  // namespace Brakmor::Tests
