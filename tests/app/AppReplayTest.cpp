// Recorded wins: the scripted player's touches of the first levels, replayed by the executable.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/InputRecording.h"
#include "tests/app/RunBrakmor.h"

namespace {

namespace fs = std::filesystem;
using Brakmor::Tests::RunBrakmor;

// Frames past the recording's last touch (the finger lifted after the win) the run goes on for.
constexpr long FRAMES_AFTER_LAST_TOUCH = 25;

// Plays one recording in the executable and returns its parsed report. Both runs of a test use the
// same paths, so the caller gets the result as a value before the next run overwrites the file.
nlohmann::json Replay(int level, const fs::path& recording, long frames, const fs::path& dir) {
    const fs::path data = dir / "data";
    const fs::path report = dir / "report.json";
    // Progress saved by the first run would change the start of the second, so each run begins
    // with an empty data folder.
    fs::remove_all(data);
    fs::create_directories(data);
    const auto result = RunBrakmor({"--headless", "--data-dir", data.string(), "--level", std::to_string(level),
                                    "--fixed-dt", "0.02", "--frames", std::to_string(frames), "--input",
                                    recording.string(), "--report", report.string()});
    // EXPECT and not ASSERT, which can't be used in a function that returns a value.
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    // Exceptions are off: a missing or cut report gives a discarded value, which the caller's
    // is_object check catches.
    return nlohmann::json::parse(text.str(), nullptr, false);
}

class AppReplayTest : public ::testing::TestWithParam<int> {};

TEST_P(AppReplayTest, TheRecordedWinReplaysToTheWonScreenTheSameWayTwice) {
    const int level = GetParam();
    // The process id and level keep tests running side by side out of each other's folders.
    const fs::path dir =
        fs::temp_directory_path() / ("brakmor-replay-" + std::to_string(::getpid()) + "-" + std::to_string(level));
    const fs::path recording = fs::path(BRAKMOR_TEST_DATA) / "recordings" / ("level" + std::to_string(level) + ".rec");
    Engine::InputRecording touches;
    ASSERT_TRUE(Engine::InputRecording::Load(recording.string(), touches));
    ASSERT_FALSE(touches.entries.empty());
    // Needs the check for entries above. A last touch at frame 900 gives a run of 925 frames.
    const long frames = touches.entries.back().frame + FRAMES_AFTER_LAST_TOUCH;
    const nlohmann::json first = Replay(level, recording, frames, dir);
    const nlohmann::json second = Replay(level, recording, frames, dir);
    ASSERT_TRUE(first.is_object() && second.is_object());
    EXPECT_EQ(first["state"], "won") << first.dump(1);
    EXPECT_EQ(first["level"], level);
    // Every cell was cleared in turn: the last one is the one in play.
    EXPECT_GT(first["cells"].get<int>(), 1);
    // Cells count from zero: with 4 cells, the last is 3.
    EXPECT_EQ(first["cell"].get<int>(), first["cells"].get<int>() - 1);
    EXPECT_EQ(first["worldDigest"], second["worldDigest"]);
    EXPECT_EQ(first, second);
    fs::remove_all(dir);
}

// Each level becomes a test of its own and needs its recording, level1.rec to level3.rec.
INSTANTIATE_TEST_SUITE_P(FirstLevels, AppReplayTest, ::testing::Values(1, 2, 3));

}  // namespace
