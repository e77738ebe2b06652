// The shipped levels played to their won screens by the scripted player.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/ads/AdPlaceholder.h"
#include "engine/ads/ConsentService.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "framework/Ads/AdsManager.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Wallet/Wallet.h"
#include "framework/Wallet/WalletsManager.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/NPCs/NPC.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/UI/LevelLostMenu.h"
#include "tests/framework/Helpers/TempDataFolder.h"
#include "tests/game/Playthrough/ScriptedPlayer.h"

namespace Brakmor::Tests {
namespace {

using State = GameplayManager::LevelState;
using KorVane::Gameplay::GameManager;

// Far longer than any level of the shipped content takes.
constexpr long LEVEL_FRAME_LIMIT = 90000;
// Levels whose touches tests/data/recordings keeps for the executable's replay.
constexpr int RECORDED_LEVELS = 3;

bool InState(const ScriptedPlayer& player, State state) {
    const GameplayManager* director = player.Director();
    return director && director->State() == state;
}

bool Ended(const ScriptedPlayer& player) { return !InState(player, State::Playing) && player.Director(); }

std::string Where(const ScriptedPlayer& player) {
    const GameplayManager* director = player.Director();
    if (!director) return "no level";
    std::string where = "level " + std::to_string(director->LevelNumber()) + ", cell " +
                        std::to_string(director->CurrentCellIndex()) + " of " + std::to_string(director->CellsCount()) +
                        ", frame " + std::to_string(player.Frames());
    // What is left standing in the cell, to tell a careless player from an unwinnable cell.
    const LevelGeneration::Cell* cell = director->CurrentCell();
    if (!cell) return where;
    const Engine::Camera* camera = Engine::Camera::Main();
    for (const auto& ref : cell->NPCs()) {
        const NPC* npc = ref.Get();
        if (!npc || !npc->IsAlive() || npc->NPCTeam != KorVane::Combat::Teams::RelationshipState::Enemy) continue;
        const Engine::Vector3 p = npc->GetBounds().center;
        where += "\n  " + npc->Owner().Name() + " type " + std::to_string(static_cast<int>(npc->GetNPCType())) +
                 " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
        if (camera) {
            const Engine::Vector3 s = camera->WorldToScreenPoint(p);
            where += " screen (" + std::to_string(s.x) + ", " + std::to_string(s.y) + ", " + std::to_string(s.z) + ")";
        }
    }
    return where;
}

void ExpectWonAndStored(const ScriptedPlayer& player, int level) {
    ASSERT_TRUE(InState(player, State::Won)) << Where(player);
    EXPECT_EQ(player.Director()->CurrentCellIndex(), player.Director()->CellsCount() - 1);
    const GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_NE(game->LevelsData().GetLevelData(level), nullptr) << "level " << level << " result not kept";
    std::printf("level %d won at frame %ld\n", level, player.Frames());
}

class ScriptedPlayTest : public ::testing::TestWithParam<int> {};

// From a fresh start at the level, as `--level N` starts it; with BRAKMOR_RECORDINGS_OUT set,
// the touches of the recorded levels' wins are written there.
TEST_P(ScriptedPlayTest, WinsTheLevelFromAFreshStart) {
    const int level = GetParam();
    KorVane::Tests::TempDataFolder data;
    ScriptedPlayer player(data.Path(), level);
    ASSERT_TRUE(player.Started());
    ASSERT_TRUE(player.PlayUntil([&] { return Ended(player); }, LEVEL_FRAME_LIMIT)) << Where(player);
    ExpectWonAndStored(player, level);
    const Engine::InputRecording recording = player.FinishRecording();
    const char* out = std::getenv("BRAKMOR_RECORDINGS_OUT");
    if (out && level <= RECORDED_LEVELS) {
        EXPECT_TRUE(recording.Save(std::string(out) + "/level" + std::to_string(level) + ".rec"));
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ScriptedPlayTest, ::testing::Range(1, 21),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

enum class Revive { ByAd, ByPayment };

struct ReviveCase {
    const char* name;
    int level;
    Revive means;
};

// The first scene holds the ads manager; the shipped one has none, so the stand-in's is put
// there, online and with consent settled, before the first frame.
void PlaceAdsManager() {
    Engine::Network::SetReachabilityOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Engine::ConsentService::Current().RequestInfoUpdate({}, {});
    Engine::World& world = Engine::World::Current();
    world.BeginConstruction();
    Engine::SceneObject& object = world.CreateObject("AdsManager");
    object.AddComponent<KorVane::Ads::AdsManager>();
    world.EndConstruction({&object});
}

int Balance() {
    auto* wallets = KorVane::Wallet::WalletsManager::Instance();
    const auto* wallet = wallets ? wallets->GetWallet(0) : nullptr;
    return wallet ? wallet->ActualAmount() : 0;
}

// Frames that a screen, its fade or the ad's countdown may take at most.
constexpr long SCREEN_FRAME_LIMIT = 1000;

void PrintTo(const ReviveCase& c, std::ostream* os) { *os << c.name << " on level " << c.level; }

class ScriptedReviveTest : public ::testing::TestWithParam<ReviveCase> {
protected:
    void TearDown() override { Engine::Network::SetReachabilityOverride(std::nullopt); }
};

// The player stops firing until the level is lost, revives from the level-lost screen, and the
// level goes on to its won screen.
TEST_P(ScriptedReviveTest, ALevelLostOnPurposeIsRevivedOnceAndWon) {
    const ReviveCase& c = GetParam();
    KorVane::Tests::TempDataFolder data;
    ScriptedPlayer player(data.Path(), c.level);
    ASSERT_TRUE(player.Started());
    if (c.means == Revive::ByAd) PlaceAdsManager();
    ASSERT_TRUE(
        player.PlayUntil([&] { return player.Director() && player.Director()->GetPlayer(); }, SCREEN_FRAME_LIMIT));
    Player* helicopter = player.Director()->GetPlayer();
    ASSERT_TRUE(helicopter && helicopter->Health);
    const KorVane::Combat::Health::Health& health = *helicopter->Health;
    EXPECT_EQ(helicopter->Revives, 0);

    // Firing wakes the enemies; once they hit back, the helicopter stops firing and they bring it down.
    ASSERT_TRUE(player.PlayUntil([&] { return Ended(player) || health.CurrentHealth() < health.MaxHealth; },
                                 LEVEL_FRAME_LIMIT));
    ASSERT_TRUE(InState(player, State::Playing)) << Where(player);
    player.HoldFire(true);
    ASSERT_TRUE(player.PlayUntil([&] { return Ended(player); }, LEVEL_FRAME_LIMIT)) << Where(player);
    ASSERT_TRUE(InState(player, State::Lost)) << Where(player);
    EXPECT_FALSE(health.IsAlive());
    Engine::World& world = Engine::World::Current();
    LevelLostMenu* menu = world.FindActive<LevelLostMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->AdIsTheOffer(), c.means == Revive::ByAd);
    const Engine::Ref<Engine::Button> offer =
        c.means == Revive::ByAd ? menu->HealByWatchingAdButton : menu->HealAndContinueButton;
    ASSERT_TRUE(offer && offer->Owner().ActiveInHierarchy());
    // Coins a fresh player has not earned yet.
    const int price = menu->RevivePrice();
    if (c.means == Revive::ByPayment && Balance() < price) {
        auto* wallets = KorVane::Wallet::WalletsManager::Instance();
        wallets->DepositAmountImmediately(wallets->GetWallet(0), price - Balance());
    }
    ASSERT_TRUE(player.PlayUntil([&] { return offer->Interactable(); }, SCREEN_FRAME_LIMIT));
    const int balance = Balance();
    ASSERT_TRUE(player.Tap(offer->Owner()));
    if (c.means == Revive::ByAd) {
        Engine::Button* close = nullptr;
        ASSERT_TRUE(player.PlayUntil(
            [&] {
                const auto* ad = world.FindActive<Engine::AdPlaceholder>();
                close = ad && ad->CanClose() ? ad->Owner().GetComponentInChildren<Engine::Button>() : nullptr;
                return close != nullptr;
            },
            SCREEN_FRAME_LIMIT));
        ASSERT_TRUE(player.Tap(close->Owner()));
    }
    ASSERT_TRUE(
        player.PlayUntil([&] { return !player.Tapping() && !world.FindActive<LevelLostMenu>(); }, SCREEN_FRAME_LIMIT));

    // Back in play, whole and for the one revive of the attempt.
    EXPECT_TRUE(InState(player, State::Playing)) << Where(player);
    EXPECT_FALSE(player.Director()->IsGameOver());
    EXPECT_FLOAT_EQ(health.CurrentHealth(), health.MaxHealth);
    EXPECT_EQ(helicopter->Revives, 1);
    EXPECT_EQ(Balance(), c.means == Revive::ByPayment ? balance - price : balance);
    player.HoldFire(false);
    ASSERT_TRUE(player.PlayUntil([&] { return Ended(player); }, LEVEL_FRAME_LIMIT)) << Where(player);
    ExpectWonAndStored(player, c.level);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ScriptedReviveTest,
                         ::testing::Values(ReviveCase{"AdRevive", 13, Revive::ByAd},
                                           ReviveCase{"PaidRevive", 11, Revive::ByPayment}),
                         [](const ::testing::TestParamInfo<ReviveCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Brakmor::Tests
