/*
 * Checks that kills land in the right counters, that the counters are stored in an exact binary
 * layout, and that damaged or older files are still read as far as possible. Expected files are
 * built by the same helper that makes the input files. PlayerStats is a shared instance, so a
 * test's file must be in the temporary folder before the first access to it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/Helpers/DataPersistence/BinaryWriter.h"
#include "framework/Helpers/Utils.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/Player/PlayerStats.h"
#include "tests/framework/Combat/Fixture/CombatFixture.h"

using Brakmor::NPCType;
using Brakmor::PlayerStats;
using KorVane::Combat::Teams::RelationshipState;
using KorVane::Helpers::DataPersistence::BinaryWriter;

namespace {

// Lays out a file as a 4-byte version followed by 4 bytes per counter, so nine counters make 40
// bytes. The list may be shorter or longer than nine to imitate cut or oversized files.
std::string StatsFile(int version, std::initializer_list<std::uint32_t> counters) {
    BinaryWriter w;
    w.WriteInt32(version);
    for (std::uint32_t c : counters) w.WriteUInt32(c);
    return w.Bytes();
}

class PlayerStatsTest : public KorVane::Tests::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // Put in place before a test touches PlayerStats, so that saves land in the temporary
        // folder.
        folder = std::make_unique<KorVane::Tests::TempDataFolder>();
    }
    static std::string Name() { return PlayerStats::PERSISTENT_DATA_FILE_NAME; }
    static int Version() { return KorVane::Helpers::Utils::GetAndroidBundleVersionCode(); }
    const Brakmor::GameplayStats& Lifetime() { return PlayerStats::Instance()->GameplayStats; }
};

}  // namespace

TEST_F(PlayerStatsTest, KillsAreStoredTeamMajorInFortyBytes) {
    auto* player = world.CreateObject("Player").AddComponent<Brakmor::Player>();
    player->RegisterKill(RelationshipState::Enemy, NPCType::Human);
    player->RegisterKill(RelationshipState::Enemy, NPCType::Human);
    player->RegisterKill(RelationshipState::Enemy, NPCType::Structure);
    player->RegisterKill(RelationshipState::Neutral, NPCType::Vehicle);
    player->PlayerDied();  // the player's own loss: an allied vehicle
    EXPECT_EQ(player->LevelStats.GetTeam(RelationshipState::Ally).GetKills(NPCType::Vehicle), 1u);
    ASSERT_TRUE(PlayerStats::Instance()->Save());
    // Each team takes three numbers in the order human, vehicle, structure, and the teams follow
    // as enemy, neutral, ally. The allied vehicle lost is therefore the eighth counter.
    EXPECT_EQ(folder->Read(Name()), StatsFile(Version(), {2, 0, 1, 0, 1, 0, 0, 1, 0}));
}

TEST_F(PlayerStatsTest, StoredFilesAreReadAsFarAsTheyCan) {
    // The first and the last counter are checked, so a shift anywhere in the layout would show.
    struct Case {
        const char* what;
        std::string bytes;
        std::uint32_t enemyHumans, allyStructures;
        bool bad;
    } cases[] = {
        {"current", StatsFile(Version(), {4, 0, 0, 0, 0, 0, 0, 0, 9}), 4, 9, false},
        {"extra bytes ignored", StatsFile(Version(), {4, 0, 0, 0, 0, 0, 0, 0, 9, 77}), 4, 9, false},
        {"version 37 holds no counters", StatsFile(37, {4, 0, 0, 0, 0, 0, 0, 0, 9}), 0, 0, false},
        {"cut short keeps what was read", StatsFile(Version(), {4, 0, 0}), 4, 0, true},
        {"empty", "", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the instance loaded by the previous case. The file is then written before
        // Lifetime() loads it again.
        Engine::World::Reset();
        folder = std::make_unique<KorVane::Tests::TempDataFolder>();
        folder->Write(Name(), c.bytes);
        EXPECT_EQ(Lifetime().GetTeam(RelationshipState::Enemy).GetKills(NPCType::Human), c.enemyHumans);
        EXPECT_EQ(Lifetime().GetTeam(RelationshipState::Ally).GetKills(NPCType::Structure), c.allyStructures);
        EXPECT_EQ(folder->Exists(Name() + ".bad"), c.bad);
        // The next save writes the current version and exactly the nine counters.
        ASSERT_TRUE(PlayerStats::Instance()->Save());
        // The cut file becomes 4 and eight zeros, the surplus 77 is gone, and the version 37 file
        // turns into nine zeros.
        EXPECT_EQ(folder->Read(Name()), StatsFile(Version(), {c.enemyHumans, 0, 0, 0, 0, 0, 0, 0, c.allyStructures}));
    }
}

TEST_F(PlayerStatsTest, CountersWrapLikeTheirStoredWidth) {
    Brakmor::TeamStats team;
    // Slot 1 belongs to vehicles. One more kill on 4294967295 wraps to 0 in 32 unsigned bits.
    team.KillCounter[1] = std::numeric_limits<std::uint32_t>::max();
    team.RegisterKill(NPCType::Vehicle);
    EXPECT_EQ(team.GetKills(NPCType::Vehicle), 0u);
    team.RegisterKill(static_cast<NPCType>(7));  // no such kind: counts nowhere
    EXPECT_EQ(team.TotalKills(), 0u);
}
