// The shipped levels played to their won screens by the scripted player.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/ads/AdPlaceholder.h"
#include "engine/ads/AdService.h"
#include "engine/ads/ConsentFormScreen.h"
#include "engine/ads/ConsentService.h"
#include "engine/ads/ConsentTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderCounters.h"
#include "engine/ui/Button.h"
#include "framework/Ads/AdsManager.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Gameplay/LevelRewardView.h"
#include "framework/Wallet/Wallet.h"
#include "framework/Wallet/WalletsManager.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/NPCs/NPC.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/UI/LevelLostMenu.h"
#include "game/Gameplay/UI/LevelWonMenu.h"
#include "tests/framework/Helpers/TempDataFolder.h"
#include "tests/game/Playthrough/ScriptedPlayer.h"

namespace Brakmor::Tests {
namespace {

using State = GameplayManager::LevelState;
using KorVane::Gameplay::GameManager;

// Far longer than any level of the shipped content takes.
constexpr long LEVEL_FRAME_LIMIT = 90000;
// The reward view's reveal on the won screen: its delay, shake and pop (unscaled seconds) at 0.02 s.
constexpr long REWARD_FRAME_LIMIT = 600;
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

// The ad offers of the level-end screens need a network: the tests that count on them, or on
// their absence, say which they play with.
class NetworkFixed {
public:
    explicit NetworkFixed(bool online) {
        Engine::Network::SetReachabilityOverride(online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                        : Engine::NetworkReachability::NotReachable);
    }
    ~NetworkFixed() { Engine::Network::SetReachabilityOverride(std::nullopt); }
    NetworkFixed(const NetworkFixed&) = delete;
    NetworkFixed& operator=(const NetworkFixed&) = delete;
};

class ScriptedPlayTest : public ::testing::TestWithParam<int> {};

// From a fresh start at the level, as `--level N` starts it; with BRAKMOR_RECORDINGS_OUT set,
// the touches of the recorded levels' wins are written there.
TEST_P(ScriptedPlayTest, WinsTheLevelFromAFreshStart) {
    const int level = GetParam();
    // Played online, as most players are, whatever this machine has: the banner and the ad
    // offers then come the same way here and wherever the recordings are replayed.
    const NetworkFixed network(true);
    KorVane::Tests::TempDataFolder data;
    ScriptedPlayer player(data.Path(), level);
    ASSERT_TRUE(player.Started());
    ASSERT_TRUE(player.PlayUntil([&] { return Ended(player); }, LEVEL_FRAME_LIMIT)) << Where(player);
    ExpectWonAndStored(player, level);
    // The first scene's consent question, met once by a fresh player.
    EXPECT_EQ(player.ConsentAnswers(), 1);
    // Levels 5, 15, ... carry the first scene's special reward: a first win reveals and pays it.
    auto* reward = Engine::World::Current().FindActive<KorVane::Gameplay::LevelRewardView>();
    ASSERT_EQ(reward != nullptr, level % 10 == 5);
    if (reward) {
        const Engine::Ref<KorVane::Gameplay::LevelRewardView> shown(reward);
        ASSERT_TRUE(player.PlayUntil([&] { return shown && shown->RewardAquired(); }, REWARD_FRAME_LIMIT));
    }
    Engine::InputRecording recording = player.FinishRecording();
    recording.networkReachable = true;
    const char* out = std::getenv("BRAKMOR_RECORDINGS_OUT");
    if (out && level <= RECORDED_LEVELS) {
        EXPECT_TRUE(recording.Save(std::string(out) + "/level" + std::to_string(level) + ".rec"));
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ScriptedPlayTest, ::testing::Range(1, 21),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

class DrawnPlayTest : public ::testing::TestWithParam<int> {};

// Drawn at 1280x720 from the start through the won screen's reveal, every frame of a played
// level (buildings broken, fragments merged, bullets in the air, the end screens) stays within
// a hundred draw calls.
TEST_P(DrawnPlayTest, EveryFrameStaysWithinAHundredDrawCalls) {
    const int level = GetParam();
    const NetworkFixed network(true);
    KorVane::Tests::TempDataFolder data;
    ScriptedPlayer player(data.Path(), level, true);
    ASSERT_TRUE(player.Started());
    Engine::RenderCounters::ResetBusiest();
    ASSERT_TRUE(player.PlayUntil([&] { return Ended(player); }, LEVEL_FRAME_LIMIT)) << Where(player);
    ASSERT_TRUE(InState(player, State::Won)) << Where(player);
    player.PlayUntil([] { return false; }, REWARD_FRAME_LIMIT);
    std::printf("level %d: at most %lld draw calls, at frame %ld\n", level,
                static_cast<long long>(Engine::RenderCounters::Busiest().drawCalls),
                Engine::RenderCounters::BusiestFrame());
    EXPECT_GT(Engine::RenderCounters::Busiest().drawCalls, 0);
    EXPECT_LE(Engine::RenderCounters::Busiest().drawCalls, 100)
        << "at frame " << Engine::RenderCounters::BusiestFrame() << " of level " << level;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, DrawnPlayTest, ::testing::Range(1, 21),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

enum class Revive { ByAd, ByPayment };

struct ReviveCase {
    const char* name;
    int level;
    Revive means;
};

int Balance() {
    auto* wallets = KorVane::Wallet::WalletsManager::Instance();
    const auto* wallet = wallets ? wallets->GetWallet(0) : nullptr;
    return wallet ? wallet->ActualAmount() : 0;
}

// Frames that a screen, its fade or the ad's countdown may take at most.
constexpr long SCREEN_FRAME_LIMIT = 1000;

void PrintTo(const ReviveCase& c, std::ostream* os) { *os << c.name << " on level " << c.level; }

class ScriptedReviveTest : public ::testing::TestWithParam<ReviveCase> {};

// The player stops firing until the level is lost, revives from the level-lost screen, and the
// level goes on to its won screen.
TEST_P(ScriptedReviveTest, ALevelLostOnPurposeIsRevivedOnceAndWon) {
    const ReviveCase& c = GetParam();
    // The first scene's ads manager offers the ad when online; offline the screen asks for coins.
    const NetworkFixed network(c.means == Revive::ByAd);
    KorVane::Tests::TempDataFolder data;
    ScriptedPlayer player(data.Path(), c.level);
    ASSERT_TRUE(player.Started());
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
        // The player watches the ad to its end and closes it.
        ASSERT_TRUE(player.PlayUntil([&] { return world.FindActive<Engine::AdPlaceholder>() != nullptr; },
                                     SCREEN_FRAME_LIMIT));
        ASSERT_TRUE(player.PlayUntil([&] { return player.AdsClosed() == 1 && !player.Tapping(); }, SCREEN_FRAME_LIMIT));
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

// A fresh player who goes on from every won screen: a level started from a won screen counts
// as played, and when the count is odd after three wins without an ad, the won screen goes on
// through an interstitial. Starting at level 1, that is the fourth win; the player watches the
// ad, closes it, and the next level starts with the wins counted afresh.
TEST(ScriptedInterstitialTest, AFreshPlayerGoingOnMeetsTheInterstitialAfterAFewWins) {
    constexpr int AD_WIN = 4;
    const NetworkFixed network(true);
    KorVane::Tests::TempDataFolder data;
    ScriptedPlayer player(data.Path(), 1);
    ASSERT_TRUE(player.Started());
    Engine::World& world = Engine::World::Current();
    for (int level = 1; level <= AD_WIN; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(player.PlayUntil([&] { return Ended(player); }, LEVEL_FRAME_LIMIT)) << Where(player);
        ExpectWonAndStored(player, level);
        LevelWonMenu* menu = nullptr;
        ASSERT_TRUE(player.PlayUntil([&] { return (menu = world.FindActive<LevelWonMenu>()) != nullptr; },
                                     SCREEN_FRAME_LIMIT));
        ASSERT_EQ(menu->OffersAd(), level == AD_WIN);
        const Engine::Ref<Engine::Button> next = level == AD_WIN ? menu->ContinueWithAdButton : menu->ContinueButton;
        ASSERT_TRUE(next);
        ASSERT_TRUE(player.PlayUntil([&] { return next && next->Interactable(); }, SCREEN_FRAME_LIMIT));
        ASSERT_TRUE(player.Tap(next->Owner()));
        if (level == AD_WIN) {
            ASSERT_TRUE(player.PlayUntil([&] { return player.AdsClosed() == 1; }, SCREEN_FRAME_LIMIT));
        }
        ASSERT_TRUE(player.PlayUntil(
            [&] { return InState(player, State::Playing) && player.Director()->LevelNumber() == level + 1; },
            SCREEN_FRAME_LIMIT))
            << Where(player);
    }
    EXPECT_EQ(player.ConsentAnswers(), 1);
    EXPECT_EQ(player.AdsClosed(), 1);
    // Four wins, less the three the watched ad took.
    EXPECT_EQ(GameManager::Instance()->GameplayStatistics().LevelsWonWithoutAdCounter(),
              AD_WIN - LevelWonMenu::WINS_PER_INTERSTITIAL);
}

// The shipped first scene asks a fresh player for consent once and keeps the answer: no ad is
// asked of the service before it is given, and only a debug build pretends a region or names
// test devices.
TEST(ScriptedConsentTest, NoAdIsRequestedBeforeTheConsentQuestionIsAnsweredOnce) {
    using KorVane::Ads::AdsManager;
    constexpr long START_FRAME_LIMIT = 200;
    KorVane::Tests::TempDataFolder data;
    {
        ScriptedPlayer player(data.Path(), 1);
        ASSERT_TRUE(player.Started());
        Engine::World& world = Engine::World::Current();
        ASSERT_TRUE(player.PlayUntil([&] { return world.FindActive<Engine::ConsentFormScreen>() != nullptr; },
                                     START_FRAME_LIMIT));
        const Engine::AdService& service = Engine::AdService::Current();
        EXPECT_EQ(service.InitializeCalls(), 0);
        EXPECT_EQ(service.LoadRequests(), 0);
        ASSERT_NE(AdsManager::Instance(), nullptr);
        EXPECT_FALSE(AdsManager::Instance()->IsInitialized());
        const Engine::ConsentDebugSettings& debug = Engine::ConsentService::Current().LastParameters().DebugSettings;
        const bool debugBuild = Engine::AdService::IsDebugBuild();
        EXPECT_EQ(debug.Geography, debugBuild ? Engine::DebugGeography::EEA : Engine::DebugGeography::Disabled);
        EXPECT_TRUE(debugBuild || debug.TestDeviceHashedIds.empty());

        ASSERT_TRUE(player.PlayUntil(
            [&] {
                const AdsManager* ads = AdsManager::Instance();
                return ads && ads->IsInterstitialAdLoaded() && ads->IsRewardedAdLoaded();
            },
            START_FRAME_LIMIT));
        EXPECT_EQ(player.ConsentAnswers(), 1);
    }
    // The next start finds the answer kept.
    ScriptedPlayer player(data.Path(), 1);
    ASSERT_TRUE(player.Started());
    ASSERT_TRUE(player.PlayUntil(
        [&] {
            const AdsManager* ads = AdsManager::Instance();
            return ads && ads->IsInterstitialAdLoaded();
        },
        START_FRAME_LIMIT));
    EXPECT_EQ(player.ConsentAnswers(), 0);
}

}  // namespace
}  // namespace Brakmor::Tests
