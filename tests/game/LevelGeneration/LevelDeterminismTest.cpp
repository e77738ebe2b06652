/*
 * These tests check that a level number alone decides the layout. Each generates levels through
 * the director, then compares the placed chunks or a digest of the level with an earlier run or
 * with pinned values. The last one checks that a generated level is complete and free of logged
 * errors.
 */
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
    // Guards the comparisons below: two empty lists would also be equal.
    ASSERT_GT(first.size(), 10u);
    Generate(12);
    EXPECT_EQ(LevelDigest::PlacedChunks(Generator()), first);
    // Another level in between shows that nothing left over from it leaks into the next run of
    // level 12.
    Generate(7);
    const auto seventh = LevelDigest::PlacedChunks(Generator());
    EXPECT_NE(seventh, first);
    Generate(12);
    EXPECT_EQ(LevelDigest::PlacedChunks(Generator()), first);
}

// Every build, on every architecture, lays these levels out exactly so. A change that moves
// them (content, growth rules, draws) updates the pinned lines in the same commit.
TEST_F(Determinism, LevelsMatchTheirPinnedDigests) {
    struct Pinned {
        int level;
        size_t chunks;
        uint64_t digest;
    };
    for (const Pinned& p :
         {Pinned{1, 27, 0xc16653833620ce89}, Pinned{2, 42, 0x951b059101da5a8}, Pinned{12, 36, 0xc5c66582f846ec21}}) {
        Generate(p.level);
        // Checked apart from the digest, to tell a changed number of chunks from a changed
        // arrangement.
        EXPECT_EQ(LevelDigest::PlacedChunks(Generator()).size(), p.chunks) << "level " << p.level;
        const uint64_t digest = LevelDigest::Compute(Generator());
        EXPECT_EQ(digest, p.digest) << "level " << p.level << " now digests to 0x" << std::hex << digest;
    }
}

TEST_F(Determinism, NeighbouringLevelsLookDifferent) {
    Generate(4);
    const uint64_t a = LevelDigest::Compute(Generator());
    Generate(5);
    EXPECT_NE(LevelDigest::Compute(Generator()), a);
}

TEST_F(Determinism, GeneratedLevelHasFiveGrownCellsAndANavigationMesh) {
    // The capture must exist before Generate, or errors logged during generation would be missed.
    Engine::LogCapture log;
    Generate(3);
    ASSERT_EQ(Generator().CellsCount(), 5);
    // Two or more chunks mean that the cell grew beyond a single piece.
    for (const auto& cell : Generator().Cells()) EXPECT_GE(cell->Chunks().size(), 2u);
    EXPECT_TRUE(Engine::World::Current().System<Engine::NavigationWorld>().HasMesh());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}
