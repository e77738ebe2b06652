/*
 * Tests how the game manager loads and saves "game.dat", down to single bytes. A typical test
 * writes or inherits the file in the temporary folder, loads the main scene so that a manager
 * reads it, inspects the settings, level results and counters, and then destroys the world to make
 * the manager save. Damaged, odd and older files are assembled field by field with the binary
 * writer. Two further tests cover level results in memory, and the counters, reward icons and
 * mixer volumes.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Helpers/DataPersistence/BinaryWriter.h"
#include "tests/framework/Gameplay/GameplayFixture.h"

namespace KorVane::Tests {
namespace {

using Gameplay::GameManager;
using Gameplay::GameSettings;
using Helpers::DataPersistence::BinaryWriter;
using namespace std::string_literals;

// The loop variable is unsigned so that bytes from 0x80 up give shifts and indexes in 0 to 15.
// With a signed char they would turn negative and index before the table.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

class GameDatTest : public GameplayTest {
protected:
    // Also called in the middle of tests to get a fresh world. It does not touch the folder
    // member, so files written earlier are still there for the next load.
    void SetUp() override {
        GameplayTest::SetUp();
        AddMainScene([](GameManager& gm) { gm.StartAction = Gameplay::StartAction::DoNothing; });
    }
    // Destroying the manager writes the file, as on a real shutdown.
    std::string SavedBytes() {
        // The reset must come before the read because it triggers the save. A GameManager pointer
        // obtained earlier is dead after this, so tests call LoadMain again.
        Engine::World::Reset();
        const std::string bytes = folder.Read("game.dat");
        SetUp();
        return bytes;
    }
};

TEST_F(GameDatTest, FreshInstallWritesTheDefaultsIn27Bytes) {
    GameManager* gm = LoadMain();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->LevelNumber(), 1);
    EXPECT_EQ(gm->GameSettings().SoundVolume(), 1.0f);
    EXPECT_EQ(gm->GameSettings().MusicVolume(), 0.5f);
    // Little-endian fields: version 100 (64), sound 1.0, music 0.5, three flag bytes for
    // vibration, terms and ads, the level count, and two counters. That is 4 + 8 + 3 + 4 + 8 = 27
    // bytes.
    EXPECT_EQ(Hex(SavedBytes()), "64 00 00 00 00 00 80 3F 00 00 00 3F 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
}

TEST_F(GameDatTest, FileWithResultsIsByteExactAndReadsBack) {
    GameManager* gm = LoadMain();
    gm->GameSettings().SetSoundVolume(0.25f);
    gm->GameSettings().SetVibrationOn(false);
    gm->GameSettings().SetTermAndConditionsAccepted(true);
    gm->LevelsData().SaveLevelResult(1, 300, 3);
    // Scores of 300 (0x012C) and 258 (0x0102) fill two different bytes each, so a wrong byte order
    // would show up. Each level adds a four-byte score and a stars byte.
    gm->LevelsData().SaveLevelResult(2, 258, 1);
    gm->GameplayStatistics().TotalNoOfLevelsPlayed = 5;
    gm->GameplayStatistics().SetLevelsWonWithoutAdCounter(2);
    const std::string bytes = SavedBytes();
    EXPECT_EQ(Hex(bytes),
              "64 00 00 00 00 00 80 3E 00 00 00 3F 00 01 00 02 00 00 00 2C 01 00 00 03 02 01 00 00 01 "
              "05 00 00 00 02 00 00 00");

    gm = LoadMain();
    // The level number is the count of stored levels plus one.
    EXPECT_EQ(gm->LevelNumber(), 3);
    EXPECT_EQ(gm->LevelsData().GetLevelData(2)->Highscore, 258);
    EXPECT_EQ(gm->LevelsData().GetLevelData(1)->Stars, 3);
    EXPECT_EQ(gm->LevelsData().GetLevelData(3), nullptr);
    EXPECT_TRUE(gm->GameSettings().TermAndConditionsAccepted());
    EXPECT_EQ(gm->GameplayStatistics().LevelsWonWithoutAdCounter(), 2);
    // Saving again with nothing changed must give the same bytes, so a load loses and alters
    // nothing.
    EXPECT_EQ(SavedBytes(), bytes);
}

// Older builds wrote fewer fields; each gate reads only what the file's version holds.
TEST_F(GameDatTest, OlderVersionsAreReadByTheirGates) {
    struct Case {
        int version;
        bool hasAdsByte;
        bool hasStars;
    };
    // Stars appear from 37 to 40 and the ads byte from 40 to 41, so each step changes one gate.
    for (const Case c : {Case{37, false, false}, Case{40, false, true}, Case{41, true, true}}) {
        BinaryWriter w;
        w.WriteInt32(c.version);
        w.WriteFloat(0.5f);
        w.WriteFloat(0.25f);
        w.WriteBool(true);
        w.WriteBool(true);
        if (c.hasAdsByte) w.WriteBool(true);
        w.WriteInt32(2);
        for (int score : {70, 80}) {
            w.WriteInt32(score);
            if (c.hasStars) w.WriteByte(2);
        }
        w.WriteInt32(9);  // levels played; no wins-without-ad counter below 92
        folder.Write("game.dat", w.Bytes());

        // The capture is opened before the load so that errors logged while reading are counted.
        Engine::LogCapture log;
        GameManager* gm = LoadMain();
        SCOPED_TRACE(c.version);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
        EXPECT_EQ(gm->GameSettings().AdsRemoved(), c.hasAdsByte);
        EXPECT_EQ(gm->LevelsData().Count(), 2);
        // The last score and the counter after it come out right only if each earlier field was
        // read with its proper width. One misplaced byte would shift them.
        EXPECT_EQ(gm->LevelsData().GetLevelData(2)->Highscore, 80);
        EXPECT_EQ(gm->LevelsData().GetLevelData(2)->Stars, c.hasStars ? 2 : 0);
        EXPECT_EQ(gm->GameplayStatistics().TotalNoOfLevelsPlayed, 9);
        EXPECT_EQ(gm->GameplayStatistics().LevelsWonWithoutAdCounter(), 0);
        // This destroys the manager, which saves over the file. The next round writes its own file
        // afterwards, so that save has no effect on it.
        SetUp();
    }
}

// A "game.dat" of the current version, field by field, for building damaged ones.
struct GameDat {
    float sound = 0.3f, music = 0.5f;
    // Flags are kept as bytes and not as bool so that values other than 0 and 1 can be put into a
    // file.
    std::uint8_t vibration = 1, terms = 1, ads = 1;
    // The count is independent of the size of levels, which lets a file claim more or fewer
    // records than it holds.
    std::int32_t count = 3;
    std::vector<std::pair<std::int32_t, std::uint8_t>> levels{{300, 3}, {200, 2}, {100, 1}};
    std::int32_t played = 9, wonWithoutAd = 4;

    std::string Bytes() const {
        BinaryWriter w;
        w.WriteInt32(100);
        w.WriteFloat(sound);
        w.WriteFloat(music);
        for (std::uint8_t b : {vibration, terms, ads}) w.WriteByte(b);
        w.WriteInt32(count);
        for (const auto& [score, stars] : levels) {
            w.WriteInt32(score);
            w.WriteByte(stars);
        }
        w.WriteInt32(played);
        w.WriteInt32(wonWithoutAd);
        return w.Bytes();
    }
};

// The rule for a file that fails: an error is logged, settings stay at their defaults, level
// records read in full before the damage are kept, and the original bytes are copied to
// "game.dat.bad".
TEST_F(GameDatTest, DamagedFilesFailCleanlyGrantNothingAndAreKeptAsBad) {
    struct Case {
        const char* name;
        std::string bytes;
        int levelNumberAfter;  // the whole level records read before the damage count
    };
    GameDat hugeCount;
    // The records are removed but the two counters remain. Their eight bytes are read as one
    // five-byte record, and the three left over are too short for a second.
    hugeCount.count = 0x7FFFFFFF;
    hugeCount.levels.clear();
    GameDat belowMinusTen = hugeCount;
    belowMinusTen.count = -11;
    GameDat consentByte;
    // The flags come before the level list, so a bad one stops the reading early and none of the
    // three records is taken.
    consentByte.terms = 2;
    GameDat adsByte;
    adsByte.terms = 0;
    adsByte.ads = 0x80;
    // The whole file has 42 bytes. The cut below keeps 33: version, volumes and flags, count, two
    // full records and the third score, one byte short of a full third record.
    const std::string whole = GameDat{}.Bytes();
    // Cut inside the third record: its stars byte is missing.
    const std::string thirdCut = whole.substr(0, 4 + 11 + 4 + 5 + 5 + 4);
    // What a file of noise looks like.
    std::string noise = "\x64\0\0\0"s;
    // A fixed seed and wrapping unsigned arithmetic give the same noise on each run. It follows a
    // valid version word, so the reader goes on into the fields.
    for (std::uint32_t x = 12345; noise.size() < 64;)
        noise.push_back(static_cast<char>((x = x * 1103515245u + 12345u) >> 24));

    // The explicit length 4 keeps the zero bytes. Built from the bare literal, the string would
    // end after its first byte.
    for (const Case& c : {Case{"version word only", std::string("\x64\0\0\0", 4), 1},
                          // The counters' eight bytes after the count make one whole record.
                          Case{"huge count", hugeCount.Bytes(), 2}, Case{"count below -10", belowMinusTen.Bytes(), 1},
                          Case{"terms byte 2", consentByte.Bytes(), 1}, Case{"ads byte 0x80", adsByte.Bytes(), 1},
                          Case{"third record cut", thirdCut, 3}, Case{"noise", noise, 1}}) {
        SCOPED_TRACE(c.name);
        folder.Write("game.dat", c.bytes);
        Engine::LogCapture log;
        GameManager* gm = LoadMain();
        ASSERT_NE(gm, nullptr);
        EXPECT_TRUE(log.Contains(" in file game.dat, caller: GameManager (GameManager)", Engine::LogLevel::Error));
        // Nothing of the settings is taken from a file that did not read to its end.
        EXPECT_FALSE(gm->GameSettings().TermAndConditionsAccepted());
        EXPECT_FALSE(gm->GameSettings().AdsRemoved());
        EXPECT_EQ(gm->GameSettings().SoundVolume(), GameSettings::DEFAULT_SOUND_VOLUME);
        EXPECT_EQ(gm->LevelNumber(), c.levelNumberAfter);
        if (c.levelNumberAfter == 3) {
            EXPECT_EQ(gm->LevelsData().GetLevelData(1)->Highscore, 300);
            EXPECT_EQ(gm->LevelsData().GetLevelData(2)->Stars, 2);
        }
        EXPECT_EQ(folder.Read("game.dat.bad"), c.bytes);
        const std::string saved = SavedBytes();  // a clean file replaces it; the copy stays
        // The surviving records are saved again: with the third record cut, level number 3 means
        // two records, so 27 + 10 = 37 bytes.
        EXPECT_EQ(saved.size(), 27u + 5u * static_cast<size_t>(c.levelNumberAfter - 1));
        EXPECT_EQ(folder.Read("game.dat.bad"), c.bytes);
        SetUp();
    }
}

// These files are unusual but readable, so no error is logged and no copy is made. Counts from -1
// to -10 act as an empty list, volumes are clamped to 0 to 1, infinities included, and NaN falls
// back to the default.
TEST_F(GameDatTest, ReadableOddValuesLoadAsTheFormatReadsThem) {
    struct Case {
        const char* name;
        GameDat file;
        float soundAfter, musicAfter;
        int levelNumberAfter;
    };
    const auto with = [](auto change) {
        GameDat file;
        change(file);
        return file;
    };
    const auto emptyList = [](std::int32_t count) {
        GameDat file;
        file.count = count;
        file.levels.clear();
        return file;
    };
    // It has to be constexpr: the lambdas below capture nothing and can use it only as a constant.
    constexpr float inf = std::numeric_limits<float>::infinity();
    for (const Case& c :
         {Case{"count -1", emptyList(-1), 0.3f, 0.5f, 1}, Case{"count -10", emptyList(-10), 0.3f, 0.5f, 1},
          Case{"loud", with([](GameDat& f) { f.sound = 7.5f, f.music = -3; }), 1, 0, 4},
          Case{"infinite", with([](GameDat& f) { f.sound = inf, f.music = -inf; }), 1, 0, 4},
          Case{"not a number", with([](GameDat& f) { f.sound = f.music = std::nanf(""); }),
               GameSettings::DEFAULT_SOUND_VOLUME, GameSettings::DEFAULT_MUSIC_VOLUME, 4}}) {
        SCOPED_TRACE(c.name);
        folder.Write("game.dat", c.file.Bytes());
        Engine::LogCapture log;
        GameManager* gm = LoadMain();
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
        EXPECT_EQ(gm->GameSettings().SoundVolume(), c.soundAfter);
        EXPECT_EQ(gm->GameSettings().MusicVolume(), c.musicAfter);
        EXPECT_TRUE(gm->GameSettings().TermAndConditionsAccepted());
        EXPECT_EQ(gm->LevelNumber(), c.levelNumberAfter);
        // The counters after the list are read too.
        EXPECT_EQ(gm->GameplayStatistics().TotalNoOfLevelsPlayed, 9);
        EXPECT_EQ(gm->GameplayStatistics().LevelsWonWithoutAdCounter(), 4);
        EXPECT_FALSE(folder.Exists("game.dat.bad"));
        SetUp();
    }
}

TEST(LevelsData, SaveLevelResultKeepsTheBestOfEach) {
    Gameplay::LevelsData levels;
    struct Step {
        int level, score, stars;
        bool result;
        int count, keptScore, keptStars;
    };
    // Score and stars are kept separately, so 40 points with 3 stars after 50 with 2 leaves 50 and
    // 3. The result tells whether either improved. Level 4 pads levels 2 and 3 and makes the count
    // 4, yet returns false because 0 and 0 improve nothing. Level 0 is refused and changes
    // nothing.
    for (const Step s :
         {Step{1, 50, 2, true, 1, 50, 2}, Step{1, 40, 3, true, 1, 50, 3}, Step{1, 40, 1, false, 1, 50, 3},
          Step{4, 0, 0, false, 4, 0, 0}, Step{0, 10, 1, false, 4, 0, 0}}) {
        EXPECT_EQ(levels.SaveLevelResult(s.level, s.score, static_cast<std::uint8_t>(s.stars)), s.result) << s.level;
        EXPECT_EQ(levels.Count(), s.count);
        if (s.level >= 1) {
            EXPECT_EQ(levels.GetLevelData(s.level)->Highscore, s.keptScore);
            EXPECT_EQ(levels.GetLevelData(s.level)->Stars, s.keptStars);
        }
    }
    // Padded levels count as completed with nothing stored.
    EXPECT_EQ(levels.GetLevelData(2)->Highscore, 0);
    // The forced save skips the comparison and lowers the stored 50 to 5.
    levels.ForceSaveLevelResult(1, 5, 0);
    EXPECT_EQ(levels.GetLevelData(1)->Highscore, 5);
}

TEST_F(GameDatTest, CountersRewardsAndMixerLevels) {
    GameManager* gm = LoadMain();
    gm->GameplayStatistics().SetLevelsWonWithoutAdCounter(-2);
    EXPECT_EQ(gm->GameplayStatistics().LevelsWonWithoutAdCounter(), 0);

    gm->LevelsData().SaveLevelResult(2, 10, 1);  // LevelNumber 3
    Gameplay::SpecialLevelReward reward;
    reward.LevelNumber = 5;
    reward.RepeatEvery = 10;
    reward.Icon = std::make_shared<Engine::Sprite>();
    gm->SpecialLevelRewards = {reward};
    for (int level : {5, 15, 25}) EXPECT_EQ(gm->GetLevelRewardIcon(level), reward.Icon) << level;
    // Level -5 is a whole step of 10 away from 5 but lies before the first reward level, so it
    // gets no icon. The others are off the step.
    for (int level : {2, -5, 6, 14}) EXPECT_EQ(gm->GetLevelRewardIcon(level), nullptr) << level;

    auto mixer = std::make_shared<Engine::AudioMixer>();
    mixer->AddGroup("Sounds");
    mixer->AddGroup("Music");
    mixer->ExposeParameter("SoundVolume", "Sounds");
    mixer->ExposeParameter("MusicVolume", "Music");
    gm->AudioMixer = mixer;
    float db = 0;
    // Decibels are 20 * log10(volume): 0.1 gives -20. A volume of 0.00001 would give -100 and zero
    // has no logarithm, so both end at the floor of -80.
    for (const auto& [volume, expected] : {std::pair{0.1f, -20.0f}, {1.0f, 0.0f}, {0.0f, -80.0f}, {0.00001f, -80.0f}}) {
        // The mixer is read right after the setter with no frame in between, so the setter itself
        // must pass the value on.
        gm->GameSettings().SetSoundVolume(volume);
        ASSERT_TRUE(mixer->GetFloat("SoundVolume", db));
        EXPECT_NEAR(db, expected, 1e-4f) << volume;
    }
    EXPECT_EQ(GameSettings::ToDecibels(0.0f), GameSettings::MIXER_FLOOR_DB);

    // The first frame pushes both stored volumes.
    gm->GameSettings().SetTermAndConditionsAccepted(true);
    Step();
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
    // The test sets no music volume, so the value expected here is the default 0.5, about -6.02
    // dB.
    EXPECT_NEAR(db, 20.0f * std::log10(0.5f), 1e-4f);
}

}  // namespace
}  // namespace KorVane::Tests
