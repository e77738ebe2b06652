// End to end, headless: runs that cannot do their job say so and exit non-zero.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/RunBrakmor.h"

namespace {

namespace fs = std::filesystem;
using Brakmor::Tests::RunBrakmor;

class AppRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brakmor-run-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(AppRunTest, ADataFolderThatCannotBeWrittenFailsTheRunAndSaysWhy) {
    std::ofstream(dir / "file") << "x";
    for (const fs::path& data : {dir / "file", dir / "file" / "sub", fs::path("/proc/self")}) {
        const auto run = RunBrakmor({"--headless", "--data-dir", data.string(), "--frames", "3", "--fixed-dt", "0.02"});
        EXPECT_EQ(run.exitCode, 1) << data << "\n" << run.errors;
        // The game manager turns the console off on its first frame; errors still show.
        EXPECT_NE(run.errors.find("save failed"), std::string::npos) << data << "\n" << run.errors;
        EXPECT_NE(run.errors.find("progress was not kept"), std::string::npos) << data;
    }
    const auto good = RunBrakmor({"--headless", "--data-dir", (dir / "data").string(), "--frames", "3"});
    EXPECT_EQ(good.exitCode, 0) << good.errors;
    EXPECT_TRUE(fs::exists(dir / "data" / "game.dat"));
}

// Each start that fails part-way ends its world before exiting (sanitizer builds catch the rest).
TEST_F(AppRunTest, FailedStartsTearDownCleanly) {
    std::ofstream(dir / "touches.txt") << "0 1 2 7\n";
    // A bad component is left out and the scene plays; a scene that cannot be read fails the run.
    fs::create_directories(dir / "assets" / "scenes");
    std::ofstream(dir / "assets" / "scenes" / "Broken.json")
        << R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]},
                           {"name": "Bad", "components": [{"type": "NoSuchKind"}]}]})";
    std::ofstream(dir / "assets" / "scenes" / "Cut.json") << R"({"objects": [{"name": "Camera", "compo)";
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    for (const Case& c :
         {Case{{"--headless", "--scene", "NoSuchScene"}, 1}, Case{{"--headless", "--scene", "Broken"}, 0},
          Case{{"--headless", "--scene", "Cut"}, 1}, Case{{"--headless", "--input", (dir / "touches.txt").string()}, 2},
          Case{{"--headless", "--input", (dir / "missing.txt").string()}, 2},
          Case{{"--level", "2147483647", "--headless"}, 2}, Case{{"--data-dir", ""}, 2}}) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--frames", "2"});
        if (c.args.front() != "--data-dir") args.insert(args.end(), {"--data-dir", (dir / "data").string()});
        const auto run = RunBrakmor(args, {{"BRAKMOR_ASSETS", (dir / "assets").string()}});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args[1] << "\n" << run.errors;
        EXPECT_EQ(run.errors.find("Sanitizer"), std::string::npos) << run.errors;
    }
}

}  // namespace
