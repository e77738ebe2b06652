#include <gtest/gtest.h>

#include "GameplaySceneFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavigationWorld.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/LevelGeneration/LevelDigest.h"

using Brakmor::LevelGeneration::LevelDigest;

namespace {
using Determinism = GameplaySceneFixture;
}

TEST_F(Determinism, SameLevelTwiceAndAfterAnotherGivesIdenticalChunks) {
    Generate(12);
    const auto first = LevelDigest::PlacedChunks(Generator());
    ASSERT_GT(first.size(), 10u);
    Generate(12);
    EXPECT_EQ(LevelDigest::PlacedChunks(Generator()), first);
    Generate(7);
    const auto seventh = LevelDigest::PlacedChunks(Generator());
    EXPECT_NE(seventh, first);
    Generate(12);
    EXPECT_EQ(LevelDigest::PlacedChunks(Generator()), first);
}

TEST_F(Determinism, NeighbouringLevelsLookDifferent) {
    Generate(4);
    const uint64_t a = LevelDigest::Compute(Generator());
    Generate(5);
    EXPECT_NE(LevelDigest::Compute(Generator()), a);
}

TEST_F(Determinism, GeneratedLevelHasFiveGrownCellsAndANavigationMesh) {
    Engine::LogCapture log;
    Generate(3);
    ASSERT_EQ(Generator().CellsCount(), 5);
    for (const auto& cell : Generator().Cells()) EXPECT_GE(cell->Chunks().size(), 2u);
    EXPECT_TRUE(Engine::World::Current().System<Engine::NavigationWorld>().HasMesh());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}
