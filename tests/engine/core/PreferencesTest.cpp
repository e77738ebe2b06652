/*
 * Checks that preferences survive a save and reload, and that damaged files cost as little as
 * possible. Each test works in its own emptied folder, set as the persistent data path, and writes
 * preferences.json there either through Save or by hand. Reload separates the values in memory
 * from those on disk. The last test covers the atomic file write by itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("brakmor-prefs-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Application::SetPersistentDataPath(dir.string());
        // Comes after the path is set, so that values held from an earlier test are dropped and
        // later reads use the new folder.
        Preferences::Reload();
    }
    void TearDown() override {
        Preferences::Reload();
        fs::remove_all(dir);
    }
    fs::path dir;
};
}  // namespace

TEST_F(PreferencesTest, ValuesSurviveASaveAndReload) {
    Preferences::SetString("parse_device_id", "Ab3dEf9hIj");
    Preferences::SetInt("count", 7);
    Preferences::SetFloat("volume", 0.25f);
    ASSERT_TRUE(Preferences::Save());
    // Without this the reads below could be answered from memory and would prove nothing about the
    // file.
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetString("parse_device_id"), "Ab3dEf9hIj");
    EXPECT_EQ(Preferences::GetInt("count"), 7);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Preferences::GetInt("volume", -1), -1) << "a float is not read as an int";
    Preferences::DeleteKey("count");
    EXPECT_FALSE(Preferences::HasKey("count"));
    // A finished save leaves no temporary file beside the real one.
    EXPECT_FALSE(fs::exists(AtomicFile::TempPathFor((dir / "preferences.json").string())));
}

TEST_F(PreferencesTest, ADamagedFileGivesDefaultsAndIsKeptAside) {
    fs::create_directories(dir);
    // The text stops inside a string, as a file cut short would. The first read below meets the
    // damage, returns the given default and moves the evidence to a ".bad" file.
    std::ofstream(dir / "preferences.json") << "{\"parse_device_id\": \"abc";
    LogCapture log;
    EXPECT_EQ(Preferences::GetString("parse_device_id", "none"), "none");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(fs::exists(dir / "preferences.json.bad"));
}

TEST_F(PreferencesTest, NestedValuesAreDroppedAndTheOtherKeysKept) {
    fs::create_directories(dir);
    // 3000 levels in a few kilobytes: written back indented, it once grew to megabytes.
    const std::string deep = std::string(3000, '[') + std::string(3000, ']');
    std::ofstream(dir / "preferences.json") << R"({"volume": 0.5, "junk": )" << deep << R"(, "name": "Ann"})";
    LogCapture log;
    EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.5f);
    EXPECT_EQ(Preferences::GetString("name"), "Ann");
    EXPECT_FALSE(Preferences::HasKey("junk"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(fs::exists(dir / "preferences.json.bad"));
    ASSERT_TRUE(Preferences::Save());
    // The 6000 brackets alone would exceed this limit, so a small file proves that the nested
    // value was not written back.
    EXPECT_LT(fs::file_size(dir / "preferences.json"), 100u);
}

TEST_F(PreferencesTest, AtomicWriteLeavesTheOldFileWhenItCannotFinish) {
    fs::create_directories(dir);
    const std::string path = (dir / "game.dat").string();
    ASSERT_TRUE(AtomicFile::Write(path, "old"));
    // A folder where the temporary file should go makes the write fail before the rename.
    fs::create_directories(AtomicFile::TempPathFor(path));
    LogCapture log;
    EXPECT_FALSE(AtomicFile::Write(path, "new"));
    std::ifstream in(path);
    std::string text;
    in >> text;
    // The failed write must leave the earlier content untouched, not empty or half replaced.
    EXPECT_EQ(text, "old");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}
