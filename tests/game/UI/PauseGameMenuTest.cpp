#include "engine/core/Time.h"
#include "game/Gameplay/UI/LevelLostMenu.h"
#include "game/Gameplay/UI/PauseGameMenu.h"
#include "tests/game/UI/GameScreensFixture.h"

namespace Brakmor::Tests {
namespace {

using PauseGameMenuTest = GameScreensTest;

// The window losing the focus pauses a level in play, as the back key does; a screen already
// open (here the lost one) stays alone.
TEST_F(PauseGameMenuTest, LosingTheWindowFocusPausesALevelInPlay) {
    world.SetFocused(false);
    Run(0.1f, 0.05f);
    PauseGameMenu* pause = world.FindActive<PauseGameMenu>();
    ASSERT_NE(pause, nullptr);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0);
    world.SetFocused(true);
    world.SetFocused(false);  // already paused: no second screen
    Run(0.6f, 0.05f);
    EXPECT_EQ(game->MenuController()->CountVisibleMenus(), 1);

    pause->Close();
    Run(1.0f, 0.05f);
    ASSERT_EQ(world.FindActive<PauseGameMenu>(), nullptr);
    director->GameOver();
    Run(0.1f, 0.05f);
    ASSERT_NE(world.FindActive<LevelLostMenu>(), nullptr);
    world.SetFocused(false);
    Run(0.1f, 0.05f);
    EXPECT_EQ(world.FindActive<PauseGameMenu>(), nullptr);
}

}  // namespace
}  // namespace Brakmor::Tests
