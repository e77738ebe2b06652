#pragma once
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/LevelGeneration/LevelGenerator.h"

// Loads the shipped gameplay scene on its own (no first scene, so no game manager).
struct GameplaySceneFixture : ::testing::Test {
    void SetUp() override;
    void TearDown() override;
    Brakmor::LevelGeneration::LevelGenerator& Generator() const { return *generator; }
    // Through the scene's director, as the game manager starts a level.
    void Generate(int level) const;

    Brakmor::LevelGeneration::LevelGenerator* generator = nullptr;
    Brakmor::GameplayManager* director = nullptr;
};
