#include <cmath>
#include <cstring>
#include <string>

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
    void SetUp() override {
        GameplayTest::SetUp();
        AddMainScene([](GameManager& gm) { gm.StartAction = Gameplay::StartAction::DoNothing; });
    }
    // Destroying the manager writes the file, as on a real shutdown.
    std::string SavedBytes() {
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
    EXPECT_EQ(Hex(SavedBytes()),
              "64 00 00 00 00 00 80 3F 00 00 00 3F 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
}

TEST_F(GameDatTest, FileWithResultsIsByteExactAndReadsBack) {
    GameManager* gm = LoadMain();
    gm->GameSettings().SetSoundVolume(0.25f);
    gm->GameSettings().SetVibrationOn(false);
    gm->GameSettings().SetTermAndConditionsAccepted(true);
    gm->LevelsData().SaveLevelResult(1, 300, 3);
    gm->LevelsData().SaveLevelResult(2, 258, 1);
    gm->GameplayStatistics().TotalNoOfLevelsPlayed = 5;
    gm->GameplayStatistics().SetLevelsWonWithoutAdCounter(2);
    const std::string bytes = SavedBytes();
    EXPECT_EQ(Hex(bytes),
              "64 00 00 00 00 00 80 3E 00 00 00 3F 00 01 00 02 00 00 00 2C 01 00 00 03 02 01 00 00 01 "
              "05 00 00 00 02 00 00 00");

    gm = LoadMain();
    EXPECT_EQ(gm->LevelNumber(), 3);
    EXPECT_EQ(gm->LevelsData().GetLevelData(2)->Highscore, 258);
    EXPECT_EQ(gm->LevelsData().GetLevelData(1)->Stars, 3);
    EXPECT_EQ(gm->LevelsData().GetLevelData(3), nullptr);
    EXPECT_TRUE(gm->GameSettings().TermAndConditionsAccepted());
    EXPECT_EQ(gm->GameplayStatistics().LevelsWonWithoutAdCounter(), 2);
    EXPECT_EQ(SavedBytes(), bytes);
}

// Older builds wrote fewer fields; each gate reads only what the file's version holds.
TEST_F(GameDatTest, OlderVersionsAreReadByTheirGates) {
    struct Case {
        int version;
        bool hasAdsByte;
        bool hasStars;
    };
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

        Engine::LogCapture log;
        GameManager* gm = LoadMain();
        SCOPED_TRACE(c.version);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
        EXPECT_EQ(gm->GameSettings().AdsRemoved(), c.hasAdsByte);
        EXPECT_EQ(gm->LevelsData().Count(), 2);
        EXPECT_EQ(gm->LevelsData().GetLevelData(2)->Highscore, 80);
        EXPECT_EQ(gm->LevelsData().GetLevelData(2)->Stars, c.hasStars ? 2 : 0);
        EXPECT_EQ(gm->GameplayStatistics().TotalNoOfLevelsPlayed, 9);
        EXPECT_EQ(gm->GameplayStatistics().LevelsWonWithoutAdCounter(), 0);
        SetUp();
    }
}

TEST_F(GameDatTest, DamagedFilesFailCleanlyKeepDefaultsAndAreKeptAsBad) {
    struct Case {
        const char* name;
        std::string bytes;
        float soundAfter;
    };
    BinaryWriter hostile;
    hostile.WriteInt32(100);
    hostile.WriteFloat(0.3f);
    hostile.WriteFloat(0.5f);
    hostile.WriteBool(true);
    hostile.WriteBool(false);
    hostile.WriteBool(false);
    hostile.WriteInt32(0x7FFFFFFF);
    hostile.WriteInt32(1);
    BinaryWriter negative = hostile;
    std::string negativeBytes = negative.Bytes();
    std::memcpy(negativeBytes.data() + 15, "\xF5\xFF\xFF\xFF", 4);  // -11

    for (const Case& c : {Case{"version word only", std::string("\x64\0\0\0", 4), 1.0f},
                          Case{"huge count", hostile.Bytes(), 0.3f}, Case{"negative count", negativeBytes, 0.3f}}) {
        SCOPED_TRACE(c.name);
        folder.Write("game.dat", c.bytes);
        Engine::LogCapture log;
        GameManager* gm = LoadMain();
        ASSERT_NE(gm, nullptr);
        EXPECT_TRUE(log.Contains(" in file game.dat, caller: GameManager (GameManager)", Engine::LogLevel::Error));
        EXPECT_EQ(gm->LevelNumber(), 1);
        EXPECT_EQ(gm->GameSettings().SoundVolume(), c.soundAfter);  // fields before the damage are kept
        EXPECT_EQ(folder.Read("game.dat.bad"), c.bytes);
        EXPECT_EQ(SavedBytes().size(), 27u);  // a clean file replaces it; the copy stays
        EXPECT_EQ(folder.Read("game.dat.bad"), c.bytes);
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
    for (const Step s : {Step{1, 50, 2, true, 1, 50, 2}, Step{1, 40, 3, true, 1, 50, 3}, Step{1, 40, 1, false, 1, 50, 3},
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
    for (int level : {2, -5, 6, 14}) EXPECT_EQ(gm->GetLevelRewardIcon(level), nullptr) << level;

    auto mixer = std::make_shared<Engine::AudioMixer>();
    mixer->AddGroup("Sounds");
    mixer->AddGroup("Music");
    mixer->ExposeParameter("SoundVolume", "Sounds");
    mixer->ExposeParameter("MusicVolume", "Music");
    gm->AudioMixer = mixer;
    float db = 0;
    for (const auto& [volume, expected] : {std::pair{0.1f, -20.0f}, {1.0f, 0.0f}, {0.0f, -80.0f}, {0.00001f, -80.0f}}) {
        gm->GameSettings().SetSoundVolume(volume);
        ASSERT_TRUE(mixer->GetFloat("SoundVolume", db));
        EXPECT_NEAR(db, expected, 1e-4f) << volume;
    }
    EXPECT_EQ(GameSettings::ToDecibels(0.0f), GameSettings::MIXER_FLOOR_DB);

    // The first frame pushes both stored volumes.
    gm->GameSettings().SetTermAndConditionsAccepted(true);
    Step();
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_NEAR(db, 20.0f * std::log10(0.5f), 1e-4f);
}

}  // namespace
}  // namespace KorVane::Tests
