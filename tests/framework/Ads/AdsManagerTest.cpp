/*
 * Checks how the ads manager loads, retries, shows and replaces its ads. Most tests set how the
 * simulated service behaves, settle consent, make a manager and step the world, then compare the
 * manager's counters with the service's request counts, the events and the collected log lines.
 * Setting the fill to 0 makes loads fail and setting it to 1 makes them succeed, which lets a test
 * switch between the two halfway. Interstitial and rewarded ads have separate counters and retry
 * delays, and several tests rely on the gap between those delays.
 */
#include <chrono>
#include <ostream>

#include "AdsFixture.h"
#include "engine/ads/AdPlaceholder.h"
#include "engine/ads/ConsentForm.h"
#include "engine/ads/ConsentFormScreen.h"
#include "engine/core/Log.h"

using namespace KorVane::Ads;
using KorVane::Tests::AdsTest;

namespace {

struct RetryCase {
    const char* name;
    AdKind kind;
    // Banner loads to fail during the first wait, to show that they leave the retries of the
    // tested kind alone.
    int bannerFailuresFirst;
    const char* line;  // the start of each load failure line
    float retryDelay;
    // The test framework calls this to print a parameter, so a failure shows the case's name
    // instead of its raw bytes.
    friend void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }
};

class AdsRetryTest : public AdsTest, public ::testing::WithParamInterface<RetryCase> {};

}  // namespace

// Five failed loads of a kind: attempts 0 to 4 in the lines, a retry after each of the first
// four, none after the fifth; banner failures before them use up none of those retries.
TEST_P(AdsRetryTest, RetriesEachKindFourTimes) {
    const RetryCase& c = GetParam();
    settings.Fill = 0;
    ApplySettings();
    SettleConsent();
    AdsManager& manager = MakeManager();
    Run(0.2f, 0.05f);  // consent, initialisation and the first loads
    ASSERT_TRUE(manager.IsInitialized());

    // Both full-screen kinds fail in the same run and write to the same list, so the lines must be
    // sorted out by their text before they are counted.
    auto linesOfKind = [&] {
        std::vector<std::string> out;
        for (const auto& l : serverLines)
            if (l.find(c.line) != std::string::npos) out.push_back(l);
        return out;
    };
    // At the top of each round the given number of loads has failed and a retry is pending. The
    // round then waits until the counter moves on, so the first round ends with the second failure
    // and the fourth with the fifth.
    for (int failures = 1; failures <= 4; ++failures) {
        ASSERT_EQ(manager.FailedToLoadAdCounter(c.kind), failures);
        ASSERT_TRUE(manager.PendingRetry(c.kind).has_value()) << "after failure " << failures;
        // Some steps may already have passed since the failure, so the remaining time can be
        // slightly below the full delay.
        EXPECT_NEAR(*manager.PendingRetry(c.kind), c.retryDelay, 0.11f);
        float waited = 0;
        if (failures == 1) {
            for (int i = 0; i < c.bannerFailuresFirst; ++i) {
                ASSERT_TRUE(manager.LoadAndShowBannerAd());
                Run(0.05f, 0.05f);
                // The steps spent on banner loads also run down the pending retry, so they count
                // towards the measured wait. Two banner failures use up 0.1 s of the 2 s.
                waited += 0.05f;
            }
            EXPECT_EQ(manager.FailedToLoadAdCounter(AdKind::Banner), c.bannerFailuresFirst);
        }
        // The limit of 10 s ends the loop if no retry comes; the check of the waiting time below
        // then fails instead of the test hanging.
        while (manager.FailedToLoadAdCounter(c.kind) == failures && waited < 10) {
            Run(0.05f, 0.05f);
            waited += 0.05f;
        }
        EXPECT_NEAR(waited, c.retryDelay, 0.06f);
    }
    EXPECT_FALSE(manager.PendingRetry(c.kind).has_value());
    // Five seconds are longer than both retry delays, so a sixth attempt would show up as an extra
    // line.
    Run(5);
    const auto lines = linesOfKind();
    ASSERT_EQ(lines.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(lines[static_cast<size_t>(i)].find("(Failed attempts:" + std::to_string(i) + ")"), std::string::npos)
            << lines[static_cast<size_t>(i)];
    // The lines carry the count from before each failure, so they run from 0 to 4 while the
    // counter itself ends at 5.
    EXPECT_EQ(manager.FailedToLoadAdCounter(c.kind), 5);
}

// The third case repeats the first with two banner failures mixed in and expects the same delay
// and the same five lines. The function at the end turns the case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AdsRetryTest,
    ::testing::Values(RetryCase{"Interstitial", AdKind::Interstitial, 0, " interstitial failed to load", 2.0f},
                      RetryCase{"Rewarded", AdKind::Rewarded, 0, " rewarded ad failed to load", 2.3f},
                      RetryCase{"InterstitialAfterBanner", AdKind::Interstitial, 2, " interstitial failed to load",
                                2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, ASuccessResetsOnlyItsOwnKind) {
    settings.Fill = 0;
    ApplySettings();
    SettleConsent();
    AdsManager& manager = MakeManager();
    Run(0.3f);
    EXPECT_EQ(manager.FailedToLoadAdCounter(AdKind::Interstitial), 1);
    EXPECT_EQ(manager.FailedToLoadAdCounter(AdKind::Rewarded), 1);
    settings.Fill = 1;
    ApplySettings();
    // The 2.2 s have to fall between the two delays of 2.0 and 2.3 s. A longer run would let the
    // rewarded retry succeed too and reset the counter that is checked last.
    Run(2.2f);  // the interstitial retry succeeds; the rewarded one is still waiting
    EXPECT_TRUE(manager.IsInterstitialAdLoaded());
    EXPECT_EQ(manager.FailedToLoadAdCounter(AdKind::Interstitial), 0);
    EXPECT_EQ(manager.FailedToLoadAdCounter(AdKind::Rewarded), 1);
}

// A long pause (strictly more than 120 s) clears the counts and reloads both kinds.
TEST_F(AdsTest, ResumeAfterMoreThan120SecondsReloads) {
    struct Case {
        int seconds;
        bool reloads;
    };
    for (const Case c : {Case{120, false}, Case{121, true}}) {
        SCOPED_TRACE(c.seconds);
        // Each case needs its own world, or the manager of the first case would still be there
        // during the second.
        Fresh();
        auto now = std::chrono::system_clock::time_point{} + std::chrono::hours(1000);
        // The manager reads the time through this reference, so adding to the variable below moves
        // its clock on without any waiting.
        AdsManager::SetClock([&now] { return now; });
        settings.Fill = 0;
        ApplySettings();
        SettleConsent();
        AdsManager& manager = MakeManager();
        Run(0.3f);
        ASSERT_EQ(manager.FailedToLoadAdCounter(AdKind::Interstitial), 1);
        settings.Fill = 1;
        ApplySettings();
        manager.OnPause(true);
        now += std::chrono::seconds(c.seconds);
        // The count is taken just before the resume and compared with no world step between, so
        // the reloads must be requested inside OnPause itself. After 121 s there are two, one for
        // each full-screen kind, and the counter is back at 0; after 120 s nothing changes.
        const int before = Service().LoadRequests();
        manager.OnPause(false);
        EXPECT_EQ(Service().LoadRequests() - before, c.reloads ? 2 : 0);
        EXPECT_EQ(manager.FailedToLoadAdCounter(AdKind::Interstitial), c.reloads ? 0 : 1);
    }
}

TEST_F(AdsTest, NoAdIsRequestedBeforeConsentIsSettled) {
    Engine::ConsentSettings consent = Engine::ConsentService::Current().Settings();
    // This makes the information update end in a required consent, whereas the fixture's default
    // settings let it settle without a form.
    consent.RegionRequiresConsent = true;
    Engine::ConsentService::Current().SetSettings(consent);
    SettleConsent();
    AdsManager& manager = MakeManager();
    Run(1);
    ASSERT_EQ(Engine::ConsentService::Current().Status(), Engine::ConsentStatus::Required);
    EXPECT_TRUE(manager.IsWaitingForConsent());
    EXPECT_EQ(Service().InitializeCalls(), 0);
    EXPECT_EQ(Service().LoadRequests(), 0);
    // Asking for an ad by hand doesn't get round the wait either.
    EXPECT_FALSE(manager.LoadInterstitialAd(true));

    std::shared_ptr<Engine::ConsentForm> form;
    // The form arrives through the callback in a later step, so it is kept in a variable that
    // outlives the call.
    Engine::ConsentService::Current().LoadForm(
        [&](std::shared_ptr<Engine::ConsentForm> f, const Engine::FormError*) { form = f; });
    Run(0.1f);
    ASSERT_TRUE(form);
    form->Show({});
    // The form has to be shown first, since the answer is given on its screen.
    form->Screen()->Answer();
    Run(0.3f);
    EXPECT_TRUE(manager.IsInitialized());
    // One request each for the interstitial and the rewarded ad. The manager picks up the consent
    // by itself, without a call from the test.
    EXPECT_EQ(Service().LoadRequests(), 2);
    EXPECT_TRUE(manager.IsInterstitialAdLoaded());
}

TEST_F(AdsTest, TestUnitsAndKeywordInTestModeOrDebugBuilds) {
    struct Case {
        AdsMode mode;
        bool debugBuild;
        bool test;
    };
    // The middle case shows that a debug build overrides the productive mode, so test units are
    // used although the mode asks for real ones.
    for (const Case c : {Case{AdsMode::ShowTestAds, false, true}, Case{AdsMode::Productive, true, true},
                         Case{AdsMode::Productive, false, false}}) {
        Fresh();
        Engine::AdService::SetDebugBuildOverride(c.debugBuild);
        auto& w = Engine::World::Current();
        // The manager is built here by hand because the unit ID from the scene must also be set
        // before construction ends.
        w.BeginConstruction();
        auto& object = w.CreateObject("AdsManager");
        auto* manager = object.AddComponent<AdsManager>();
        manager->Mode = c.mode;
        manager->AndroidInterstitalUnitID = "scene-interstitial";
        w.EndConstruction({&object});
        EXPECT_EQ(manager->GetInterstitalUnitID(),
                  c.test ? AdsManager::INTERSTITIAL_TEST_UNIT_ID : "scene-interstitial");
        EXPECT_EQ(manager->GetDefaultAdRequest().Keywords.size(), c.test ? 1u : 0u);
    }
}

TEST_F(AdsTest, DontShowAdsInitialisesNothing) {
    // The capture must exist before the manager is made, or the warning could be written before
    // anyone listens.
    Engine::LogCapture log;
    SettleConsent();
    AdsManager& manager = MakeManager(AdsMode::DontShowAds);
    Run(0.5f);
    EXPECT_TRUE(log.Contains("Ads are deactivated in AdsManager!", Engine::LogLevel::Warning));
    EXPECT_EQ(Service().InitializeCalls(), 0);
    EXPECT_FALSE(manager.AdsAllowed());
    EXPECT_FALSE(manager.LoadInterstitialAd(true));
    EXPECT_FALSE(manager.LoadRewardedAd(false));
    EXPECT_FALSE(manager.LoadAndShowBannerAd());
    EXPECT_FALSE(manager.ShowInterstitialAd());
    EXPECT_FALSE(manager.ShowRewardedAd());
}

TEST_F(AdsTest, ShowsRouteCloseAndRewardEvents) {
    SettleConsent();
    AdsManager& manager = MakeManager();
    Run(0.3f);
    ASSERT_TRUE(manager.IsRewardedAdLoaded());
    int rewards = 0, rewardedClosed = 0, interstitialClosed = 0;
    manager.OnRewardedAdRewardGrantedEvent.Subscribe([&](Engine::AdReward) { ++rewards; });
    manager.OnRewardedAdClosedEvent.Subscribe([&] { ++rewardedClosed; });
    manager.OnInterstitialAdClosedEvent.Subscribe([&] { ++interstitialClosed; });

    ASSERT_TRUE(manager.ShowRewardedAd("HealPlayerAction"));
    EXPECT_EQ(manager.Trigger(), "HealPlayerAction");
    // The refused call must not overwrite the trigger, because the buttons use it to tell whose ad
    // was closed or rewarded.
    EXPECT_FALSE(manager.ShowRewardedAd("Other"));  // already showing
    EXPECT_EQ(manager.Trigger(), "HealPlayerAction");
    // The reward comes when the countdown of 1 s is over, before the ad is closed, so the two
    // events are counted separately.
    Run(1.3f);  // the countdown ends: reward, then a player closes it
    EXPECT_EQ(rewards, 1);
    auto* placeholder = world.FindActive<Engine::AdPlaceholder>();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->CanClose());
    placeholder->Close();
    Run(0.3f);
    EXPECT_EQ(rewardedClosed, 1);
    EXPECT_TRUE(manager.IsRewardedAdLoaded());  // preloaded again
    EXPECT_EQ(interstitialClosed, 0);
}

TEST_F(AdsTest, AFailedShowClosesWithoutBeingSeenAndRetries) {
    settings.ShowFailure = 1;
    ApplySettings();
    SettleConsent();
    AdsManager& manager = MakeManager();
    Run(0.3f);
    int interstitialClosed = 0, rewardedFailed = 0, rewards = 0;
    manager.OnInterstitialAdClosedEvent.Subscribe([&] { ++interstitialClosed; });
    manager.OnRewardedAdFailedToLoadEvent.Subscribe([&] { ++rewardedFailed; });
    manager.OnRewardedAdRewardGrantedEvent.Subscribe([&](Engine::AdReward) { ++rewards; });
    // Both calls return true although the shows will fail: the failure is only reported in a later
    // step.
    ASSERT_TRUE(manager.ShowInterstitialAd("StartNextLevelAction"));
    ASSERT_TRUE(manager.ShowRewardedAd("HealPlayerAction"));
    Run(0.2f);
    EXPECT_EQ(interstitialClosed, 1);
    EXPECT_FALSE(manager.WasInterstitialAdShown());
    // The kinds report a failed show differently. The interstitial raises its closed event, so
    // waiting code can go on, and the rewarded ad raises its failed-to-load event and grants
    // nothing.
    EXPECT_EQ(rewardedFailed, 1);
    EXPECT_EQ(rewards, 0);
    // A failed show counts like a failed load and starts a retry.
    EXPECT_EQ(manager.FailedToLoadAdCounter(AdKind::Interstitial), 1);
    EXPECT_TRUE(manager.PendingRetry(AdKind::Interstitial).has_value());
    EXPECT_EQ(serverLines.size(), 2u);
}

TEST_F(AdsTest, WithoutPreloadingAClosedAdIsNotReplaced) {
    SettleConsent();
    AdsManager& manager = MakeManager(AdsMode::ShowTestAds, false);
    Run(0.3f);
    // Without preloading, initialisation alone requests nothing. The one request counted at the
    // end is the explicit load that follows here.
    EXPECT_EQ(Service().LoadRequests(), 0);
    ASSERT_TRUE(manager.LoadInterstitialAd(false));
    Run(0.2f);
    ASSERT_TRUE(manager.ShowInterstitialAd());
    Run(1.2f);
    world.FindActive<Engine::AdPlaceholder>()->Close();
    Run(0.3f);
    EXPECT_FALSE(manager.IsInterstitialAdLoaded());
    EXPECT_TRUE(manager.WasInterstitialAdShown());
    EXPECT_EQ(Service().LoadRequests(), 1);
}
