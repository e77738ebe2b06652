/*
 * Round-trips small records through DataHandler in a temporary data folder and checks the bytes on
 * disk as well as the outcome for missing, damaged and unwritable files. A save puts a version
 * word before the payload, and a load publishes that word in DataHandler::FileVersion before
 * FromStream runs, so a record can gate its fields on it. Failures come back as false, with an
 * error in the log where something went wrong. The version, the tally, the console switch and the
 * data path are shared by the whole process, so tests restore them or compare differences. The
 * last tests drive the binary reader and writer without a file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/TextField.h"
#include "framework/Debugging/DebugText.h"
#include "framework/Helpers/DataPersistence/DataHandler.h"
#include "tests/framework/Helpers/TempDataFolder.h"

using namespace KorVane::Helpers::DataPersistence;
using KorVane::Tests::TempDataFolder;

namespace {

// Two int32 fields, the second gated on the file's version like the real owners.
struct Record : IDataPersistence {
    int first = 1;
    int second = 2;
    // Starts at a value that no file here carries, so a FromStream that did not run can be told
    // from one that did.
    int versionSeen = -1;
    void FromStream(BinaryReader& s) override {
        versionSeen = DataHandler::FileVersion;
        first = s.ReadInt32();
        if (DataHandler::FileVersion > 50) second = s.ReadInt32();
    }
    // Needs no gate: a save writes version 100, which is above 50, so the matching load reads both
    // fields.
    void ToStream(BinaryWriter& s) const override {
        s.WriteInt32(first);
        s.WriteInt32(second);
    }
};

// Narrows each int to one byte, so 0xFF becomes a single byte with all bits set. Built with
// push_back because a plain string literal would end at its first zero byte, and these files are
// full of zeros.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

TEST(DataHandler, SavesVersionWordThenPayloadAndLoadsItBack) {
    TempDataFolder folder;
    Record r;
    r.first = 7;
    r.second = -1;
    ASSERT_TRUE(DataHandler::SaveToFile("r.dat", r));
    // Version 100 is 0x64, low byte first, then 7, then -1 as four 0xFF bytes: twelve bytes with
    // no padding or trailer.
    EXPECT_EQ(folder.Read("r.dat"), Bytes({0x64, 0, 0, 0, 7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));

    Record back;
    ASSERT_TRUE(DataHandler::LoadFromFile("r.dat", back));
    EXPECT_EQ(back.first, 7);
    EXPECT_EQ(back.second, -1);
    EXPECT_EQ(back.versionSeen, 100);
}

TEST(DataHandler, EachReaderSeesItsOwnFilesVersion) {
    TempDataFolder folder;
    // Version 40 is below the gate, so this file ends after the first field. Reading a second one
    // would run past the end and fail the load.
    folder.Write("old.dat", Bytes({40, 0, 0, 0, 5, 0, 0, 0}));
    folder.Write("new.dat", Bytes({60, 0, 0, 0, 5, 0, 0, 0, 9, 0, 0, 0}));
    Record oldRecord, newRecord;
    ASSERT_TRUE(DataHandler::LoadFromFile("old.dat", oldRecord));
    // Loaded straight after the version 40 file: a version left over from that load would skip the
    // second field here and leave it at 2 instead of 9.
    ASSERT_TRUE(DataHandler::LoadFromFile("new.dat", newRecord));
    EXPECT_EQ(oldRecord.versionSeen, 40);
    EXPECT_EQ(oldRecord.second, 2);  // gated: kept its default
    EXPECT_EQ(newRecord.versionSeen, 60);
    EXPECT_EQ(newRecord.second, 9);
}

TEST(DataHandler, MissingFileIsNoErrorAndKeepsTheObject) {
    TempDataFolder folder;
    Engine::LogCapture log;
    Record r;
    r.first = 42;
    EXPECT_FALSE(DataHandler::LoadFromFile("none.dat", r));
    EXPECT_EQ(r.first, 42);
    // A file that does not exist yet is the normal state of a first start, so false is the only
    // signal and the log stays free of errors.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_FALSE(DataHandler::DeleteFile("none.dat"));
}

TEST(DataHandler, DamagedFileFailsIsLoggedAndKeptAsBad) {
    TempDataFolder folder;
    const std::string damaged = Bytes({0x64, 0, 0, 0, 5, 0});  // ends inside the first field
    folder.Write("r.dat", damaged);
    Engine::Log::SetConsoleEnabled(false);  // failures must reach the sinks anyway
    Engine::LogCapture log;
    Record r;
    EXPECT_FALSE(DataHandler::LoadFromFile("r.dat", r));
    Engine::Log::SetConsoleEnabled(true);
    // Two of the four bytes of the first field are there, so the read throws before its result is
    // assigned and the default of 1 remains.
    EXPECT_EQ(r.first, 1);
    EXPECT_TRUE(log.Contains(" in file r.dat, caller: ", Engine::LogLevel::Error));
    EXPECT_EQ(folder.Read("r.dat.bad"), damaged);

    // The next save replaces the file; the copy stays.
    ASSERT_TRUE(DataHandler::SaveToFile("r.dat", r));
    // Four bytes of version and two fields of four bytes each, in place of the six damaged ones.
    EXPECT_EQ(folder.Read("r.dat").size(), 12u);
    EXPECT_EQ(folder.Read("r.dat.bad"), damaged);
}

TEST(DataHandler, CrashBetweenWriteAndRenameLeavesTheOldFile) {
    TempDataFolder folder;
    Record saved;
    saved.first = 11;
    ASSERT_TRUE(DataHandler::SaveToFile("r.dat", saved));
    const std::string good = folder.Read("r.dat");

    // What a crash after writing the temporary file and before renaming it leaves behind.
    const std::string temp = Engine::AtomicFile::TempPathFor(folder.File("r.dat"));
    // The stream is an unnamed object that closes at the end of this statement, so the three bytes
    // are on disk before the load below runs.
    std::ofstream(temp, std::ios::binary) << Bytes({0x64, 0, 0});
    Record r;
    ASSERT_TRUE(DataHandler::LoadFromFile("r.dat", r));
    EXPECT_EQ(r.first, 11);

    // A save that cannot finish keeps the old file whole and reports false.
    std::filesystem::remove(temp);
    // A directory at the temporary path cannot be opened as a file for writing, so the save fails
    // before it gets to the rename. The stray file has to go first, because it holds the same
    // name.
    std::filesystem::create_directory(temp);
    Engine::LogCapture log;
    r.first = 99;
    EXPECT_FALSE(DataHandler::SaveToFile("r.dat", r));
    EXPECT_TRUE(log.Contains(" in file r.dat", Engine::LogLevel::Error));
    EXPECT_EQ(folder.Read("r.dat"), good);

    std::filesystem::remove(temp);
    EXPECT_TRUE(DataHandler::SaveToFile("r.dat", r));
    EXPECT_TRUE(DataHandler::DeleteFile("r.dat"));
    EXPECT_FALSE(folder.Exists("r.dat"));
}

TEST(DataHandler, UncreatableFolderIsAFailureNotAThrow) {
    TempDataFolder folder;
    // A regular file where the save needs a directory: "blocker/sub" cannot be created below it,
    // whatever rights the user has.
    folder.Write("blocker", "x");
    Engine::LogCapture log;
    Record r;
    EXPECT_FALSE(DataHandler::SaveToFile("blocker/sub/r.dat", r));
    EXPECT_TRUE(log.Contains(" in file blocker/sub/r.dat", Engine::LogLevel::Error));
}

// A data folder that cannot take files: the player is told once on screen, every failure is
// logged and counted.
TEST(DataHandler, AnUnwritableDataFolderIsReportedOnScreenOnce) {
    TempDataFolder folder;
    folder.Write("blocker", "x");
    Engine::World::Reset();
    auto& world = Engine::World::Current();
    world.BeginConstruction();
    auto& object = world.CreateObject("DebugText");
    object.AddComponent<Engine::TextField>();
    auto* overlay = object.AddComponent<KorVane::Debugging::DebugText>();
    world.EndConstruction({&object});

    // Three ways to be unwritable: the path is a file, the path lies below a file, and, on Linux,
    // a directory that exists but takes no new files.
    for (const std::string& dataPath :
         {folder.File("blocker"), folder.File("blocker/sub"), std::string("/proc/self")}) {
        SCOPED_TRACE(dataPath);
        // The previous round left the bad path in place, so each round first goes back to the good
        // folder.
        Engine::Application::SetPersistentDataPath(folder.Path());
        Record r;
        ASSERT_TRUE(DataHandler::SaveToFile("r.dat", r));  // a good save: the next failure is news again
        EXPECT_TRUE(DataHandler::CheckFolderWritable());
        const size_t linesBefore = overlay->Messages().size();
        // The tally runs on across saves and tests, so only the difference from this snapshot
        // means anything.
        const SaveTally before = DataHandler::Tally();

        Engine::Application::SetPersistentDataPath(dataPath);
        Engine::Log::SetConsoleEnabled(false);
        Engine::LogCapture log;
        EXPECT_FALSE(DataHandler::CheckFolderWritable());
        EXPECT_FALSE(DataHandler::SaveToFile("r.dat", r));
        EXPECT_FALSE(DataHandler::SaveToFile("other.dat", r));
        Engine::Log::SetConsoleEnabled(true);
        EXPECT_TRUE(log.Contains("the data folder " + dataPath, Engine::LogLevel::Error));
        EXPECT_TRUE(log.Contains(" in file other.dat, caller: ", Engine::LogLevel::Error));
        // Three calls fail above but the count rises by two: the folder check is not a save and
        // does not count.
        EXPECT_EQ(DataHandler::Tally().failed, before.failed + 2);
        EXPECT_EQ(DataHandler::Tally().succeeded, before.succeeded);
        // One line for all three failures. This must be an ASSERT, since back() below needs a
        // message to be there.
        ASSERT_EQ(overlay->Messages().size(), linesBefore + 1);
        EXPECT_NE(overlay->Messages().back().message.find("Progress cannot be saved"), std::string::npos);
    }
    Engine::World::Reset();
}

// Stored counts from -1 down to -10 read as an empty list, and -11 is the first value that throws.
TEST(BinaryReader, CountsFromMinusTenAreListsAndLowerOnesDamage) {
    struct Case {
        int stored;
        size_t count;
        bool ok;
    };
    // Not checked against the file: the reader reads records until the file ends.
    for (const Case c : {Case{0, 0, true}, Case{3, 3, true}, Case{INT32_MAX, INT32_MAX, true}, Case{-1, 0, true},
                         Case{-10, 0, true}, Case{-11, 0, false}, Case{INT32_MIN, 0, false}}) {
        BinaryWriter w;
        w.WriteInt32(c.stored);
        // Only four bytes follow the count, yet INT32_MAX is still accepted, which shows that the
        // count is not measured against what is left.
        w.WriteInt32(0);
        BinaryReader reader(w.Bytes());
        if (c.ok)
            EXPECT_EQ(reader.ReadCount(), c.count) << c.stored;
        else
            EXPECT_THROW(reader.ReadCount(), DamagedFileError) << c.stored;
    }
}

TEST(BinaryReader, ReadsLittleEndianPlainForms) {
    BinaryWriter w;
    w.WriteFloat(1.0f);
    w.WriteUInt32(0x01020304u);
    w.WriteBool(true);
    w.WriteByte(7);
    // 1.0f is 0x3F800000, so its low byte comes first as 0, 0, 0x80, 0x3F. The bool and the byte
    // take one byte each.
    EXPECT_EQ(w.Bytes(), Bytes({0, 0, 0x80, 0x3F, 4, 3, 2, 1, 1, 7}));
    const std::string bytes = w.Bytes() + Bytes({0, 2});
    BinaryReader r(bytes);
    EXPECT_EQ(r.ReadFloat(), 1.0f);
    EXPECT_EQ(r.ReadUInt32(), 0x01020304u);
    EXPECT_TRUE(r.ReadBool());
    EXPECT_EQ(r.ReadByte(), 7);
    EXPECT_FALSE(r.ReadBool());
    EXPECT_THROW(r.ReadBool(), DamagedFileError);  // a bool is never written as 2
    // The rejected 2 was the last byte. This read throws only because the failed ReadBool had
    // already moved past it; otherwise it would return 2.
    EXPECT_THROW(r.ReadByte(), DamagedFileError);
}

}  // namespace
