/*
 * Checks how a level reward view chooses between coins and a weapon upgrade, and that the coins
 * are paid exactly once. The fixture builds a wallet for one currency, and Make builds a view
 * paying into that same currency. A fake weapon list, registered through a static setter, stands
 * behind the upgrade path and counts the points granted. The payout tests use probability 0, so
 * they always take the coin path, and they read the wallet before and after the view is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../Helpers/TempDataFolder.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/Combat/Weapons/WeaponAttributes.h"
#include "framework/Gameplay/LevelRewardView.h"
#include "framework/Wallet/WalletsManager.h"

using namespace KorVane::Gameplay;

namespace {

class FakeWeapons : public IWeaponUpgradeRewards {
public:
    std::vector<bool> upgradable;
    std::vector<int> points;
    // Mutable because the const Attributes hands out a non-const pointer; one object serves every
    // index.
    mutable KorVane::Combat::Weapons::WeaponAttributes attributes;
    int WeaponCount() const override { return static_cast<int>(upgradable.size()); }
    // at() throws on an index outside the list, so a bad pick fails the test instead of reading
    // past the end. With no weapons, a call with any index would throw.
    bool CanRewardWeaponUpgrade(int i) const override { return upgradable.at(static_cast<size_t>(i)); }
    const Engine::Template* WeaponTemplate(int) const override { return nullptr; }
    KorVane::Combat::Weapons::WeaponAttributes* Attributes(int) const override { return &attributes; }
    void GrantUpgradePoint(int i) override { ++points.at(static_cast<size_t>(i)); }
};

class LevelRewardViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        coins = std::make_shared<KorVane::Wallet::Currency>();
        world.BeginConstruction();
        auto& object = world.CreateObject("WalletsManager");
        wallets = object.AddComponent<KorVane::Wallet::WalletsManager>();
        KorVane::Wallet::Wallet w;
        w.Currency = coins;
        wallets->Wallets.push_back(w);
        world.EndConstruction({&object});
    }
    void TearDown() override {
        // The registered fake is a local of the test body, so the static pointer is dropped before
        // the world reset.
        LevelRewardView::SetWeaponUpgradeRewards(nullptr);
        Engine::World::Reset();
    }
    LevelRewardView& Make(float probability) {
        world.BeginConstruction();
        auto& o = world.CreateObject("Reward");
        auto* view = o.AddComponent<LevelRewardView>();
        // The fields are set before EndConstruction because the reward is already decided, and an
        // upgrade already granted, when Make returns.
        view->Currency = coins;
        view->WeaponUpgradeRewardProbability = probability;
        world.EndConstruction({&o});
        return *view;
    }

    KorVane::Tests::TempDataFolder data;
    Engine::World& world = Engine::World::Current();
    std::shared_ptr<KorVane::Wallet::Currency> coins;
    KorVane::Wallet::WalletsManager* wallets = nullptr;
};

}  // namespace

TEST_F(LevelRewardViewTest, RollWithProbabilitiesZeroAndOne) {
    FakeWeapons weapons;
    LevelRewardView::SetWeaponUpgradeRewards(&weapons);
    struct Case {
        float probability;
        std::vector<bool> upgradable;
        RewardType expected;
        int draws;
    };
    // Probability 0 makes no draw. With three weapons that cannot be upgraded the view gives up
    // after 5 draws and falls back to coins; with no weapons it falls back without drawing. When
    // both can be upgraded, the first draw succeeds.
    for (const Case& c :
         {Case{0, {true, true}, RewardType::Currency, 0}, Case{1, {false, false, false}, RewardType::Currency, 5},
          Case{1, {}, RewardType::Currency, 0}, Case{1, {true, true}, RewardType::WeaponUpgrade, 1}}) {
        weapons.upgradable = c.upgradable;
        weapons.points.assign(c.upgradable.size(), 0);
        // The outcome has to hold for each seed; only the weapon picked may differ.
        for (int seed = 0; seed < 20; ++seed) {
            Engine::Random::InitState(seed);
            LevelRewardView& view = Make(c.probability);
            EXPECT_EQ(view.GetRewardType(), c.expected);
            if (c.draws >= 0) {
                EXPECT_EQ(view.WeaponDraws(), c.draws);
            }
            if (c.expected == RewardType::WeaponUpgrade) {
                // Granted at creation, before anything shows.
                EXPECT_TRUE(view.RewardAquired());
                // The point must go to the weapon the view reports. The counters then return to
                // zero, so the next seed can expect exactly 1 again.
                EXPECT_EQ(weapons.points[static_cast<size_t>(view.WeaponIndex())], 1);
                weapons.points.assign(c.upgradable.size(), 0);
            }
            world.DestroyImmediate(view.Owner());
        }
    }
}

TEST_F(LevelRewardViewTest, ClosedBeforeTheRevealPaysOnceWithoutCoins) {
    LevelRewardView& view = Make(0);
    view.Initialize(1, 5.9f);
    world.Step(1);
    EXPECT_EQ(wallets->GetWallet(0)->ActualAmount(), 0);
    view.AquireRewardImmediately();
    // Destroying the view after the early payout must not pay again: the wallet holds 10, not 20.
    world.DestroyImmediate(view.Owner());
    EXPECT_EQ(wallets->GetWallet(0)->ActualAmount(), 10);
}

TEST_F(LevelRewardViewTest, RevealPaysAfterItsDelay) {
    LevelRewardView& view = Make(0);
    view.Initialize(1, 5.9f);
    for (int i = 0; i < 370; ++i) world.Step(0.02f);  // 7.4 s: the delay and the shake
    EXPECT_TRUE(view.RewardAquired());
    EXPECT_EQ(wallets->GetWallet(0)->ActualAmount(), 10);
    // Destruction after a finished reveal adds nothing either.
    world.DestroyImmediate(view.Owner());
    EXPECT_EQ(wallets->GetWallet(0)->ActualAmount(), 10);
}
