/*
 * Checks that touch recordings survive being saved as text and that malformed input is refused
 * with a useful error. The file tests work in a temporary folder and go through Save and Load,
 * which report failures in the log. Parse is tested directly on strings and hands its error back
 * to the caller. Comparisons are exact, since a replay with slightly different touches would not
 * be the same recording.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputRecording.h"

using namespace Engine;

namespace {

namespace fs = std::filesystem;

class InputRecordingFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side from sharing a folder.
        dir = fs::temp_directory_path() / ("brakmor-recording-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(InputRecordingFile, ExtremeValuesRoundTripThroughTheSavedFile) {
    constexpr float big = std::numeric_limits<float>::max();
    InputRecording recording;
    // The values sit at the edges of their types: the largest long and float, the smallest
    // denormal, and 0.1, which has no exact binary form. The text needs enough digits for each
    // float to come back bit for bit.
    recording.entries = {{0, {0.1f, 1080.25f}, true},
                         {LONG_MAX / 2, {-big, big}, false},
                         {LONG_MAX, {std::numeric_limits<float>::denorm_min(), -1e-30f}, true}};
    const std::string path = (dir / "touches.txt").string();
    ASSERT_TRUE(recording.Save(path));
    InputRecording back;
    ASSERT_TRUE(InputRecording::Load(path, back));
    EXPECT_EQ(back.entries, recording.entries);
    // A recording that never had the network state set must load as unset, which is different from
    // false.
    EXPECT_FALSE(back.networkReachable.has_value());
    for (const bool online : {true, false}) {  // the network it was recorded with comes back too
        recording.networkReachable = online;
        ASSERT_TRUE(recording.Save(path));
        ASSERT_TRUE(InputRecording::Load(path, back));
        EXPECT_EQ(back.networkReachable, online);
        EXPECT_EQ(back.entries, recording.entries);
    }
}

TEST_F(InputRecordingFile, NonFiniteTouchesAreNotSaved) {
    InputRecording recording;
    recording.entries = {{0, {std::numeric_limits<float>::quiet_NaN(), 1}, true}};
    LogCapture log;
    EXPECT_FALSE(recording.Save((dir / "touches.txt").string()));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // One bad coordinate refuses the whole recording, and no partial file is left behind.
    EXPECT_FALSE(fs::exists(dir / "touches.txt"));
}

TEST(InputRecording, HostileTextIsAClearErrorWithItsLine) {
    // 1 << 20 is 1048576 digits, enough to show up a parser that copes badly with very long
    // fields.
    const std::string longNumber(1 << 20, '7');
    struct Case {
        const char* name;
        std::string text;
    };
    for (const Case& c :
         {Case{"not a number", "0 1 2 1\nx 1 2 1\n"},
          Case{"frame out of range", "0 1 2 1\n99999999999999999999999 1 2 1\n"},
          Case{"a megabyte of digits", "0 1 2 1\n0 " + longNumber + " 2 1\n"},
          Case{"a megabyte line of garbage", "0 1 2 1\n" + std::string(1 << 20, '\x01') + "\n"},
          Case{"not finite", "0 1 2 1\n0 inf 2 1\n"}, Case{"nan", "0 1 2 1\n0 1 nan 1\n"},
          Case{"nul bytes", std::string("0 1 2 1\n0 1\0 2 1\n", 16)}, Case{"down is not 0 or 1", "0 1 2 1\n0 1 2 2\n"},
          Case{"extra field", "0 1 2 1\n0 1 2 1 1\n"}, Case{"unknown network state", "0 1 2 1\nnetwork maybe\n"},
          Case{"network without a state", "0 1 2 1\nnetwork\n"}}) {
        InputRecording out;
        std::string error;
        EXPECT_FALSE(InputRecording::Parse(c.text, out, error)) << c.name;
        // rfind with position 0 can match only at the very start, so this tests for a prefix and
        // not for the words somewhere in the message.
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << c.name << ": " << error;
    }
}

TEST_F(InputRecordingFile, WhatIsNotARecordingFileIsRefusedWithoutReadingIt) {
    const fs::path huge = dir / "huge.txt";
    // The file has to exist before resize_file can stretch it to one byte over the limit.
    std::ofstream(huge).put('0');
    fs::resize_file(huge, InputRecording::MAX_FILE_BYTES + 1);  // sparse: costs no disk
    // An oversized file, a folder, a device that never ends and a missing path. Reading /dev/zero
    // until its end would never return, so the loader has to turn it down without that.
    for (const fs::path& path : {huge, dir, fs::path("/dev/zero"), dir / "missing.txt"}) {
        LogCapture log;
        InputRecording out;
        EXPECT_FALSE(InputRecording::Load(path.string(), out)) << path;
        EXPECT_TRUE(log.Contains(path.string(), LogLevel::Error)) << path;
    }
}

}  // namespace
