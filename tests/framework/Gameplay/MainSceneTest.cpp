/*
 * Loads the real first scene from the asset folder and checks that its game manager arrives with
 * its scenes, camera and audio sources connected.
 */
#include <cstdlib>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "framework/Gameplay/GameManager.h"
#include "tests/framework/Gameplay/GameplayFixture.h"

namespace KorVane::Tests {
namespace {

TEST_F(GameplayTest, ShippedFirstSceneBringsUpTheGameManager) {
    const char* assets = std::getenv("BRAKMOR_ASSETS");
    // An unset asset path fails the test; it does not skip it.
    ASSERT_NE(assets, nullptr);
    Engine::Content::SetRoot(assets);
    Engine::Content::InstallSceneBuilder();
    // Capturing starts before the load so that errors logged during it are counted.
    Engine::LogCapture log;
    ASSERT_TRUE(world.LoadScene("Main"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    Gameplay::GameManager* gm = Gameplay::GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_FALSE(gm->GameplayScenes.empty());
    EXPECT_TRUE(gm->MainSceneCam);
    EXPECT_EQ(gm->StartAction, Gameplay::StartAction::ResumeCurrentLevel);
    EXPECT_TRUE(gm->GameSoundsAudioSource);
    EXPECT_TRUE(gm->MenuSoundsAudioSource);
    Engine::Content::Clear();
}

}  // namespace
}  // namespace KorVane::Tests
