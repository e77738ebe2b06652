/*
 * Covers the screen shown after a won level: the result it displays and compares, the choice
 * between the plain and the ad continue button, and the kill table. Win opens the menu by name
 * through the menu controller, so the director's own end of a level does not run and a test does
 * that part itself where it matters. What the screen shows rests on state prepared before Win: the
 * stored level result, the played and won counters, the ads manager and the player's kills. Settle
 * then waits out the opening before the final texts and buttons are used.
 */
#include <array>
#include <optional>

#include "engine/ui/Button.h"
#include "framework/Ads/AdsManager.h"
#include "framework/Gameplay/LevelsData.h"
#include "game/Gameplay/UI/GameplayStatsView.h"
#include "game/Gameplay/UI/LevelWonMenu.h"
#include "tests/game/UI/GameScreensFixture.h"

namespace Brakmor::Tests {
namespace {

using KorVane::Ads::AdsManager;
using KorVane::Ads::AdsMode;

class LevelWonMenuTest : public GameScreensTest {
protected:
    // Opens the screen as the director does at the end of its last cell.
    LevelWonMenu* Win() {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value; the
        // callers assert on the returned pointer instead.
        EXPECT_TRUE(game->MenuController()->OpenMenu("LevelWonMenu", nullptr, {}));
        Run(0.02f);
        return world.FindActive<LevelWonMenu>();
    }
    // Past the five seconds of slow motion, the window's fade and the stars.
    void Settle() { Run(8.0f, 0.05f); }
    KorVane::Gameplay::GameplayStatistics& Statistics() { return game->GameplayStatistics(); }
};

TEST_F(LevelWonMenuTest, StoresTheBetterOfTheOldAndTheNewResultPerField) {
    struct Case {
        const char* name;
        std::optional<std::pair<int, int>> before;  // highscore, stars
        int score, starsLost;
        int storedScore, storedStars;
        bool improved;
    };
    // Each field keeps its own maximum: an old 500 with 2 stars and a new 300 with 3 stars give
    // 500 and 3. The result counts as improved when at least one field beats an earlier one, so a
    // first win is not an improvement.
    const Case cases[] = {
        {"first win", std::nullopt, 300, 0, 300, 3, false},
        {"more stars, lower score", std::pair{500, 2}, 300, 0, 500, 3, true},
        {"worse in both", std::pair{500, 3}, 400, 2, 500, 3, false},
        {"higher score, fewer stars", std::pair{200, 3}, 250, 1, 250, 3, true},
        {"no score", std::nullopt, 0, 1, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.before)
            game->LevelsData().ForceSaveLevelResult(LEVEL, c.before->first,
                                                    static_cast<std::uint8_t>(c.before->second));
        // The score is paid in as coins, and the screen is expected to show this same amount.
        Deposit(c.score);
        for (int i = 0; i < c.starsLost; ++i) director->DeductOneStar();
        LevelWonMenu* menu = Win();
        ASSERT_NE(menu, nullptr);
        // The director stores this win's own result right after opening the screen.
        game->LevelsData().SaveLevelResult(LEVEL, c.score, static_cast<std::uint8_t>(3 - c.starsLost));
        Settle();
        // The plus sign stands only before a score above zero: 300 gives "+300", while 0 gives
        // "0".
        EXPECT_EQ(menu->HighscoreText->Text, c.score > 0 ? "+" + std::to_string(c.score) : std::to_string(c.score));
        EXPECT_EQ(menu->LevelNumberText->Text, "Level <color=\"white\">4</color> complete");
        const KorVane::Gameplay::LevelData* stored = game->LevelsData().GetLevelData(LEVEL);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->Highscore, c.storedScore);
        EXPECT_EQ(stored->Stars, c.storedStars);
        // The win is already stored by now, so the menu has to have compared with the older result
        // and not with its own.
        EXPECT_EQ(menu->ShowsImprovedResult(), c.improved);
        EXPECT_EQ(menu->ImprovedHighscoreText->ActiveSelf(), c.improved);
    }
}

// The ad variant of the continue button: an odd played count, at least two wins since the
// last interstitial, and one ready; the win itself always counts.
TEST_F(LevelWonMenuTest, OffersTheInterstitialEveryFewWins) {
    struct Case {
        const char* name;
        int played, wins;
        std::optional<AdsMode> ads;
        bool adReady, online;
        bool offersAd;
    };
    // The first row is the one that offers the ad, and the rows below it each take something away.
    // A played count of 5 is odd and may offer it, 4 may not.
    const Case cases[] = {
        {"odd count, two wins, ad ready", 5, 2, AdsMode::ShowTestAds, true, true, true},
        {"even count", 4, 2, AdsMode::ShowTestAds, true, true, false},
        {"one win", 5, 1, AdsMode::ShowTestAds, true, true, false},
        {"no interstitial ready", 5, 2, AdsMode::ShowTestAds, false, true, false},
        {"offline", 5, 2, AdsMode::ShowTestAds, true, false, false},
        {"ads not allowed", 5, 2, AdsMode::DontShowAds, false, true, false},
        {"no ads manager", 5, 2, std::nullopt, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        settings.Fill = c.adReady ? 1.0f : 0.0f;
        SetUp();
        if (c.ads) MakeManager(*c.ads);
        Run(0.3f);
        if (!c.online) Engine::Network::SetReachabilityOverride(Engine::NetworkReachability::NotReachable);
        Statistics().TotalNoOfLevelsPlayed = c.played;
        Statistics().SetLevelsWonWithoutAdCounter(c.wins);
        LevelWonMenu* menu = Win();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->OffersAd(), c.offersAd);
        EXPECT_EQ(menu->ContinueWithAdButton->Owner().ActiveSelf(), c.offersAd);
        EXPECT_EQ(menu->ContinueButton->Owner().ActiveSelf(), !c.offersAd);
        // The wins in the table do not include the current one: a row with 2 ends at 3, whether or
        // not an ad is offered.
        EXPECT_EQ(Statistics().LevelsWonWithoutAdCounter(), c.wins + 1);
    }
}

TEST_F(LevelWonMenuTest, OnlyItsOwnClosedInterstitialLowersTheWinCounter) {
    for (bool ownTrigger : {true, false}) {
        SCOPED_TRACE(ownTrigger ? "own trigger" : "another screen's ad");
        TearDown();
        SetUp();
        AdsManager& ads = MakeManager(AdsMode::ShowTestAds);
        Run(0.3f);
        Statistics().TotalNoOfLevelsPlayed = 5;
        Statistics().SetLevelsWonWithoutAdCounter(2);
        LevelWonMenu* menu = Win();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->OffersAd());
        // The 2 set above has become 3 through this win, so the check after the ad can tell a
        // reset to 0 from an untouched counter.
        EXPECT_EQ(Statistics().LevelsWonWithoutAdCounter(), 3);
        Settle();
        if (ownTrigger)
            menu->ContinueWithAdButton->OnClick.Invoke();
        else
            ASSERT_TRUE(ads.ShowInterstitialAd("another"));
        CloseShownAd();
        EXPECT_EQ(Statistics().LevelsWonWithoutAdCounter(), ownTrigger ? 0 : 3);
        // Either way the screen closed to start the next level.
        EXPECT_EQ(world.FindActive<LevelWonMenu>(), nullptr);
    }
}

TEST_F(LevelWonMenuTest, TheButtonsWorkOnlyOnceTheWindowIsShown) {
    LevelWonMenu* menu = Win();
    ASSERT_NE(menu, nullptr);
    // Four seconds still lie within the five of slow motion, and the two that follow reach past
    // the window's fade.
    Run(4.0f, 0.05f);
    EXPECT_FALSE(menu->ContinueButton->Interactable());
    EXPECT_FALSE(menu->PlayAgainButton->Interactable());
    // The back key is taken while the buttons are still off, and the later check shows that it
    // closed nothing.
    EXPECT_TRUE(menu->OnBackPressed());
    Run(2.0f, 0.05f);
    EXPECT_EQ(world.FindActive<LevelWonMenu>(), menu);
    EXPECT_TRUE(menu->ContinueButton->Interactable());
    EXPECT_TRUE(menu->ArmoryButton->Interactable());
    EXPECT_TRUE(menu->PlayAgainButton->Interactable());
}

// The weapon buttons slide away during the slow motion; the statistics are the player's kills of this level.
TEST_F(LevelWonMenuTest, TheWeaponButtonsLeaveAndThePlayersLevelKillsShow) {
    using Team = KorVane::Combat::Teams::RelationshipState;
    const auto buttons = AddWeaponButtons();
    // The kills are registered with the player alone, so the numbers in the view cannot have come
    // from the director.
    player->RegisterKill(Team::Enemy, NPCType::Human);
    player->RegisterKill(Team::Enemy, NPCType::Human);
    player->RegisterKill(Team::Neutral, NPCType::Structure);
    LevelWonMenu* menu = Win();
    ASSERT_NE(menu, nullptr);
    Run(1.5f, 0.05f);
    for (const auto* button : buttons) EXPECT_FLOAT_EQ(ButtonY(button), BUTTON_HIDDEN_Y);
    Settle();
    EXPECT_EQ(menu->Statistics->EnemyHumansKilled->Number(), 2);
    EXPECT_EQ(menu->Statistics->CivilianStructuresKilled->Number(), 1);
    EXPECT_EQ(menu->Statistics->EnemyVehiclesKilled->Number(), 0);
    EXPECT_EQ(director->LevelKills()[0][0], 0);  // the director counted none of these
}

// Each badge of the kill table shows its kind's picture (soldier, vehicle, building), the same
// in every team's row: no plain squares.
TEST_F(LevelWonMenuTest, TheKillTableShowsEachKindsIcon) {
    LevelWonMenu* menu = Win();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->Statistics);
    const GameplayStatsView& s = *menu->Statistics;
    // Rows are teams and columns are kinds, so one column index picks the same kind in each row.
    const std::array<std::array<const EnemiesCounter*, 3>, 3> rows{{
        {s.EnemyHumansKilled.Get(), s.EnemyVehiclesKilled.Get(), s.EnemyStructuresKilled.Get()},
        {s.CivilianHumansKilled.Get(), s.CivilianVehiclesKilled.Get(), s.CivilianStructuresKilled.Get()},
        {s.PlayerHumansKilled.Get(), s.PlayerVehiclesKilled.Get(), s.PlayerStructuresKilled.Get()},
    }};
    for (const auto& row : rows) {
        for (size_t kind = 0; kind < row.size(); ++kind) {
            ASSERT_TRUE(row[kind] && row[kind]->Icon) << "kind " << kind;
            EXPECT_NE(row[kind]->Icon->GetSprite(), nullptr) << "kind " << kind;
            EXPECT_EQ(row[kind]->Icon->GetSprite(), rows[0][kind]->Icon->GetSprite()) << "kind " << kind;
        }
    }
    // The loop would also pass if one picture served for everything, so neighbouring kinds are
    // compared with each other too.
    EXPECT_NE(rows[0][0]->Icon->GetSprite(), rows[0][1]->Icon->GetSprite());
    EXPECT_NE(rows[0][1]->Icon->GetSprite(), rows[0][2]->Icon->GetSprite());
}

}  // namespace
}  // namespace Brakmor::Tests
