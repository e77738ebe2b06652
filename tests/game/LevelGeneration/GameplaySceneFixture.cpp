/*
 * Prepares a playing world with the "Gameplay" scene loaded and finds its generator and director,
 * so that a test can generate levels at once; teardown empties the world and ends play mode.
 */
#include "GameplaySceneFixture.h"

#include "engine/content/AssetRegistry.h"
#include "engine/content/Templates.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

void GameplaySceneFixture::SetUp() {
    Engine::World::Reset();
    Engine::Content::Clear();
    Engine::Content::InstallSceneBuilder();
    Engine::Application::SetPlaying(true);
    Engine::LogCapture log;
    const bool loaded = Engine::World::Current().LoadScene("Gameplay");
    // Logged errors are reported before the load result is asserted, so a failed load also shows
    // its reasons.
    for (const auto& line : log.Lines())
        if (line.level == Engine::LogLevel::Error) ADD_FAILURE() << line.text;
    ASSERT_TRUE(loaded);
    generator = Engine::World::Current().FindActive<Brakmor::LevelGeneration::LevelGenerator>();
    ASSERT_NE(generator, nullptr);
    director = Engine::World::Current().FindActive<Brakmor::GameplayManager>();
    ASSERT_NE(director, nullptr);
}

void GameplaySceneFixture::Generate(int level) const { director->LoadLevel(level); }

void GameplaySceneFixture::TearDown() {
    Engine::World::Reset();
    Engine::Application::SetPlaying(false);
}
