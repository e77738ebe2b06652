/*
 * Checks where log lines end up: standard output, standard error or the log file. Print sends one
 * line of each level and returns the captured streams, and the tests compare them with the console
 * switch on and off. The file test then reads the log back, and points it at a path that cannot be
 * opened.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"

using namespace Engine;

namespace {

namespace fs = std::filesystem;

struct Console {
    std::string out, err;
};

// What a few lines print, with the console switch as given.
Console Print(bool consoleEnabled) {
    Log::SetConsoleEnabled(consoleEnabled);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Log::Info("plain line");
    Log::Warning("a warning");
    Log::Error("an error");
    Console c{testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
    // The switch is global state, so it is turned back on before another test logs.
    Log::SetConsoleEnabled(true);
    return c;
}

TEST(Log, TheConsoleSwitchQuietsPlainLinesNeverWarningsOrErrors) {
    for (const bool enabled : {true, false}) {
        const Console c = Print(enabled);
        EXPECT_EQ(c.out, enabled ? "plain line\n" : "") << enabled;
        EXPECT_EQ(c.err, "warning: a warning\nerror: an error\n") << enabled;
    }
}

TEST(Log, WarningsAndErrorsGoToTheFileAndAnUnwritableFileIsReportedOnce) {
    const fs::path dir = fs::temp_directory_path() / ("brakmor-log-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Log::SetFile((dir / "brakmor.log").string());
    Print(false);
    std::ifstream in(dir / "brakmor.log");
    // The plain line is absent, so with the console off the file receives just the warning and the
    // error.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "warning: a warning\nerror: an error\n");

    // A file where the log's folder should be.
    std::ofstream(dir / "blocker") << "x";
    Log::SetFile((dir / "blocker" / "brakmor.log").string());
    const Console c = Print(false);
    Log::SetFile("");
    fs::remove_all(dir);
    // Print logs two lines that belong in the file, so a report made per failed write would show
    // up twice; the second search starts one past the first hit to catch that.
    const size_t report = c.err.find("error: cannot write the log file " + (dir / "blocker" / "brakmor.log").string());
    ASSERT_NE(report, std::string::npos) << c.err;
    EXPECT_EQ(c.err.find("error: cannot write the log file", report + 1), std::string::npos) << "reported once";
    EXPECT_NE(c.err.find("error: an error\n"), std::string::npos);
}

}  // namespace
