// The executable's --report: a headless level run reports the same state every time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/RunBrakmor.h"

namespace {

namespace fs = std::filesystem;
using Brakmor::Tests::RunBrakmor;

// A file that can't be opened gives an empty string, not an error; the test below notices because
// parsing an empty text throws.
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AppReportTest, AHeadlessLevelRunReportsTheSameStateTwice) {
    const fs::path dir = fs::temp_directory_path() / ("brakmor-report-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string reports[2];
    for (int run = 0; run < 2; ++run) {
        // Each run has its own data folder, so the second can't pick up progress saved by the
        // first.
        const fs::path data = dir / ("data" + std::to_string(run));
        const fs::path report = dir / ("report" + std::to_string(run) + ".json");
        fs::create_directories(data);
        const auto result = RunBrakmor({"--headless", "--data-dir", data.string(), "--level", "2", "--frames", "120",
                                        "--fixed-dt", "0.02", "--report", report.string()});
        ASSERT_EQ(result.exitCode, 0) << result.errors;
        reports[run] = Read(report);
    }
    // Compares the raw text, so key order and number formatting have to match as well as the
    // values.
    EXPECT_EQ(reports[0], reports[1]);
    const nlohmann::json r = nlohmann::json::parse(reports[0]);
    EXPECT_EQ(r["level"], 2);
    EXPECT_EQ(r["frames"], 120);
    // 120 frames of 0.02 s are 2.4 s of play; the test leaves open how the level stands by then.
    EXPECT_TRUE(r["state"] == "playing" || r["state"] == "won" || r["state"] == "lost");
    EXPECT_GE(r["cells"].get<int>(), 1);
    EXPECT_TRUE(r.contains("worldDigest") && r.contains("kills") && r.contains("stars"));
    EXPECT_FALSE(r.contains("render"));  // nothing was drawn
    fs::remove_all(dir);
}

TEST(AppReportTest, AReportThatCannotBeWrittenFailsTheRun) {
    // Nothing can be created under /proc, even by root, so the write fails whatever rights the
    // test has.
    const auto result = RunBrakmor({"--headless", "--frames", "2", "--report", "/proc/self/none/report.json"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.errors.find("report"), std::string::npos) << result.errors;
}

}  // namespace
