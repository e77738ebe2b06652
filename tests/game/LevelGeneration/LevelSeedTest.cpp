#include <gtest/gtest.h>

#include <climits>

#include "GameplaySceneFixture.h"
#include "engine/core/Log.h"

namespace {
using LevelSeed = GameplaySceneFixture;
}

// The cells' seeds grow with the level number; the largest level must not overflow them
// (sanitizer builds stop on signed overflow).
TEST_F(LevelSeed, TheLargestLevelNumberGeneratesALevel) {
    Engine::LogCapture log;
    Generate(INT_MAX);
    EXPECT_EQ(Generator().CellsCount(), 5);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}
