// The shipped levels played to their won screens by the scripted player.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/Gameplay/GameManager.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "tests/framework/Helpers/TempDataFolder.h"
#include "tests/game/Playthrough/ScriptedPlayer.h"

namespace Brakmor::Tests {
namespace {

using State = GameplayManager::LevelState;
using KorVane::Gameplay::GameManager;

// Ten minutes of play: far longer than any level of the shipped content takes.
constexpr long LEVEL_FRAME_LIMIT = 30000;

bool InState(const ScriptedPlayer& player, State state) {
    const GameplayManager* director = player.Director();
    return director && director->State() == state;
}

bool Ended(const ScriptedPlayer& player) { return !InState(player, State::Playing) && player.Director(); }

std::string Where(const ScriptedPlayer& player) {
    const GameplayManager* director = player.Director();
    if (!director) return "no level";
    return "level " + std::to_string(director->LevelNumber()) + ", cell " +
           std::to_string(director->CurrentCellIndex()) + " of " + std::to_string(director->CellsCount()) +
           ", frame " + std::to_string(player.Frames());
}

// From a fresh start at each level, as `--level N` starts it; with BRAKMOR_RECORDINGS_OUT set,
// the touches of each win are written there (tests/data/recordings holds the ones replayed).
TEST(ScriptedPlayTest, WinsEachOfTheFirstLevelsFromAFreshStart) {
    const char* out = std::getenv("BRAKMOR_RECORDINGS_OUT");
    for (int level = 1; level <= 3; ++level) {
        KorVane::Tests::TempDataFolder data;
        ScriptedPlayer player(data.Path(), level);
        ASSERT_TRUE(player.Started());
        ASSERT_TRUE(player.PlayUntil([&] { return Ended(player); }, LEVEL_FRAME_LIMIT))
            << Where(player);
        ASSERT_TRUE(InState(player, State::Won)) << Where(player);
        EXPECT_EQ(player.Director()->CurrentCellIndex(), player.Director()->CellsCount() - 1);
        const GameManager* game = GameManager::Instance();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->LevelsData().GetLevelData(level), nullptr) << "level " << level << " result not kept";
        std::printf("level %d won at frame %ld\n", level, player.Frames());
        const Engine::InputRecording recording = player.FinishRecording();
        if (out) {
            EXPECT_TRUE(recording.Save(std::string(out) + "/level" + std::to_string(level) + ".rec"));
        }
    }
}

}  // namespace
}  // namespace Brakmor::Tests
