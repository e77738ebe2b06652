/*
 * Checks the command line parser without starting the game: one table of arguments it must refuse,
 * and one full line it must accept. Refusals are matched on part of the message, so the wording
 * around that part can change freely.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

using Brakmor::CommandLine;

namespace {

TEST(CommandLine, RefusesMissingEmptyAndOptionLikeValuesAndLevelsOutOfRange) {
    struct Case {
        std::vector<std::string> args;
        const char* errorPart;
    };
    // The level cases sit on both sides of the range: 0 and 100001 are the nearest values outside
    // it, and 2147483647 is the largest 32-bit int. An option name in place of a value is refused,
    // not taken as the value.
    for (const Case& c :
         {Case{{"--data-dir", ""}, "--data-dir needs a value"}, Case{{"--data-dir"}, "--data-dir needs a value"},
          Case{{"--scene", "--headless"}, "not the option --headless"}, Case{{"--input", "-h"}, "not the option -h"},
          Case{{"--screenshot", ""}, "--screenshot needs a value"}, Case{{"--level", "2147483647"}, "from 1 to 100000"},
          Case{{"--level", "100001"}, "from 1 to 100000"}, Case{{"--level", "0"}, "from 1 to 100000"},
          Case{{"--level", "-3"}, "from 1 to 100000"}, Case{{"--frames", "-1"}, "--frames takes a count"},
          Case{{"--fixed-dt", "nan"}, "--fixed-dt"}, Case{{"--bogus"}, "unknown option --bogus"}}) {
        CommandLine out;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, out, error)) << c.args.front();
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.args.front() << ": " << error;
    }
}

TEST(CommandLine, ReadsEveryOption) {
    CommandLine out;
    std::string error;
    // Level 100000 is the highest one accepted, the partner of the refused 100001 above.
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--data-dir", "d", "--scene", "S", "--level", "100000", "--frames",
                                    "5", "--fixed-dt", "0.02", "--screenshot", "a.png", "--input", "t.txt"},
                                   out, error))
        << error;
    EXPECT_TRUE(out.headless);
    EXPECT_EQ(out.dataDir, "d");
    EXPECT_EQ(out.scene, "S");
    EXPECT_EQ(out.level, CommandLine::MAX_LEVEL);
    EXPECT_EQ(out.frames, 5);
    // An exact comparison: the text has to become the same float as the literal.
    EXPECT_EQ(out.fixedDelta, 0.02f);
    EXPECT_EQ(out.screenshot, "a.png");
    EXPECT_EQ(out.input, "t.txt");
}

}  // namespace
