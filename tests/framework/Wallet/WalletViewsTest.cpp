/*
 * Tests what a wallet shows on screen: the balance figure, rising texts, flying coins, price tags
 * and reward labels. SetUp builds a manager with one coin wallet and two small templates, and
 * MakeView adds a view that looks up its wallet when it is activated. The tests then change the
 * balance through the manager, step the world where an animation has to run, and read the text
 * fields. The balance itself changes at once, while the texts and coins play out over later
 * frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/content/Templates.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextField.h"
#include "framework/UI/FloatingText.h"
#include "framework/Wallet/FloatingCurrency.h"
#include "framework/Wallet/PriceTagView.h"
#include "framework/Wallet/RewardView.h"
#include "framework/Wallet/WalletView.h"
#include "framework/Wallet/WalletsManager.h"

using namespace KorVane::Wallet;

namespace {

class WalletViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        // Each test gets its own folder, because the manager keeps its balances under the
        // persistent data path. That path has to be set before the manager is created below.
        dir = std::filesystem::temp_directory_path() /
              ("wallet-views-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
        Engine::Application::SetPersistentDataPath(dir.string());
        Engine::Application::SetScreenSize(800, 600);
        Engine::Time::SetTimeScale(1);
        coins = std::make_shared<Currency>();
        coins->Color = {1, 0.8f, 0.2f, 1};
        coins->PriceColor = {1, 0, 0, 1};
        canvas = world.CreateObject("Canvas").AddComponent<Engine::Canvas>();
        // Until EndConstruction the manager exists but has not started, so its wallet list and
        // canvas are in place by the time it does.
        world.BeginConstruction();
        auto& object = world.CreateObject("WalletsManager");
        manager = object.AddComponent<WalletsManager>();
        Wallet w;
        w.Currency = coins;
        manager->Wallets.push_back(w);
        manager->FloatingCurrencyCanvas = canvas;
        world.EndConstruction({&object});

        // The alpha of 0.5 lets the colour test tell the template's alpha from that of the
        // currency's colours, which is 1.
        textTemplate = {
            &Engine::Templates::Add("TestVanishingText", {{"name", "Text"},
                                                          {"components",
                                                           {{{"type", "LayoutRect"}},
                                                            {{"type", "TextField"}, {"Color", {1, 1, 1, 0.5}}},
                                                            {{"type", "FloatingText"}}}}}),
            "TestVanishingText"};
        coinTemplate = {
            &Engine::Templates::Add(
                "TestCoin",
                {{"name", "Coin"},
                 {"components", {{{"type", "LayoutRect"}}, {{"type", "Image"}}, {{"type", "FloatingCurrency"}}}}}),
            "TestCoin"};
    }
    void TearDown() override {
        // The world goes first because destroying the manager saves its file, and the folder must
        // still be there for that.
        Engine::World::Reset();
        std::filesystem::remove_all(dir);
    }
    WalletView& MakeView(Engine::Vector2 at = {700, 550}) {
        auto& o = world.CreateObject("WalletView", &canvas->Node());
        // Kept inactive until its fields are filled in, since activation is when the view finds
        // its wallet and writes its text.
        o.SetActive(false);
        o.AddComponent<Engine::LayoutRect>()->SetAnchoredPosition(at);
        auto& icon = world.CreateObject("Icon", &o.Node());
        auto& text = world.CreateObject("Amount", &o.Node());
        auto* view = o.AddComponent<WalletView>();
        view->CurrencyIcon = icon.AddComponent<Engine::Image>();
        view->AmountText = text.AddComponent<Engine::TextField>();
        // A marker: activation has to replace it with the balance.
        view->AmountText->Text = "initial";
        view->Currency = coins;
        view->FloatingCurrencyTemplate = coinTemplate;
        view->VanishingTextTemplate = textTemplate;
        o.SetActive(true);
        return *view;
    }
    std::vector<KorVane::UI::FloatingText*> Texts() {
        std::vector<KorVane::UI::FloatingText*> all, live;
        world.FindAllActive(all);
        // Keeps just the texts that are still playing, so idle ones do not add to the counts.
        for (auto* t : all)
            if (t->Animating()) live.push_back(t);
        return live;
    }

    std::filesystem::path dir;
    Engine::World& world = Engine::World::Current();
    std::shared_ptr<Currency> coins;
    Engine::Canvas* canvas = nullptr;
    WalletsManager* manager = nullptr;
    Engine::TemplateRef textTemplate, coinTemplate;
};

}  // namespace

TEST_F(WalletViewsTest, ImmediateDepositsOfAFrameRiseAsOneText) {
    // Made before the view exists, so this 5 is part of the figure but not of the rising text,
    // which says +30 and not +35.
    manager->DepositAmountImmediately(0, 5);
    WalletView& view = MakeView();
    EXPECT_EQ(view.AmountText->Text, "5");  // enabled late, it shows the whole balance
    for (int i = 0; i < 3; ++i) manager->DepositAmountImmediately(coins.get(), 10);
    EXPECT_EQ(view.AmountText->Text, "35");
    world.Step(0.02f);
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Field()->Text, "+30");
    world.Step(0.02f);
    EXPECT_EQ(Texts().size(), 1u);  // nothing new without deposits
}

TEST_F(WalletViewsTest, SignedTextsAndTheirColours) {
    struct Case {
        int amount;
        const char* text;
        Engine::Color color;
    };
    for (const Case c : {Case{-5, "-5", {1, 0, 0, 0.5f}}, Case{25, "+25", {1, 1, 1, 0.5f}}}) {
        SCOPED_TRACE(c.text);
        WalletView& view = MakeView();
        // Calls the view directly, so the balance stays as it is and the amount alone decides the
        // look: negative in the currency's PriceColor, positive in the template's white.
        view.PlayVanishingTextAnimation(c.amount);
        auto texts = Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back()->Field()->Text, c.text);
        EXPECT_EQ(texts.back()->Field()->GetColor(), c.color);  // the alpha is the template's
        // Removing the view and letting a full second pass clears this round away before the next
        // one makes its own view.
        world.Destroy(view.Owner());
        world.Step(1);
    }
}

TEST_F(WalletViewsTest, WithdrawalShowsItsNegatedAmount) {
    manager->DepositAmountImmediately(0, 50);
    WalletView& view = MakeView();
    world.Step(1);  // the deposit text has gone
    ASSERT_TRUE(manager->WithdrawAmount(0, 20));
    EXPECT_EQ(view.AmountText->Text, "30");
    // Read without stepping a frame: a withdrawal's text starts within the call, while deposits
    // are gathered until the next step.
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Field()->Text, "-20");
}

TEST_F(WalletViewsTest, ViewWithoutAMatchingWalletStaysUnregistered) {
    auto gems = std::make_shared<Currency>();
    auto& o = world.CreateObject("Other", &canvas->Node());
    o.SetActive(false);
    auto* view = o.AddComponent<WalletView>();
    view->AmountText = o.AddComponent<Engine::TextField>();
    view->AmountText->Text = "initial";
    view->Currency = gems;
    // Activation makes the view ask for its wallet. The manager has none for gems, so the text is
    // left alone.
    o.SetActive(true);
    EXPECT_EQ(view->GetWallet(), nullptr);
    EXPECT_EQ(view->AmountText->Text, "initial");
}

TEST_F(WalletViewsTest, CollectedCoinsFlyAndTheFigureClimbsToTheBalance) {
    WalletView& view = MakeView();
    ASSERT_TRUE(manager->CollectAmount(0, 3, Engine::Vector2{0, 0}));
    EXPECT_EQ(manager->GetWallet(0)->ActualAmount(), 3);  // the balance is final at once
    // The figure waits for the coins to arrive, although the wallet already holds 3.
    EXPECT_EQ(view.DisplayAmount(), 0);
    std::vector<FloatingCurrency*> flying;
    world.FindAllActive(flying);
    EXPECT_EQ(flying.size(), 3u);
    // Coins fly on unscaled time: a stopped game does not strand them.
    Engine::Time::SetTimeScale(0);
    int previous = 0;
    bool climbedOneByOne = true;
    // 150 * 0.02 = 3 s of unscaled time, enough for the three coins to land. The flag is carried
    // through the loop, so a single jump of more than 1 within a frame fails the test.
    for (int i = 0; i < 150; ++i) {
        world.Step(0.02f);
        climbedOneByOne = climbedOneByOne && view.DisplayAmount() - previous <= 1;
        previous = view.DisplayAmount();
    }
    EXPECT_EQ(view.DisplayAmount(), 3);
    EXPECT_EQ(view.AmountText->Text, "3");
    EXPECT_TRUE(climbedOneByOne);
    EXPECT_TRUE(Texts().empty());  // coins bring no "+N"
}

// The icon is the currency's own, whatever picture the view's template carried.
TEST_F(WalletViewsTest, TheIconShowsTheCurrencysIcon) {
    const auto templatePicture = std::make_shared<Engine::Sprite>();
    coins->Icon = std::make_shared<Engine::Sprite>();
    WalletView& view = MakeView();
    EXPECT_EQ(view.CurrencyIcon->GetSprite(), coins->Icon);

    coins->Icon = nullptr;  // nothing to show: the template's picture stays
    // The icon is applied on activation, so the view is switched off, given another picture and
    // switched on again to go through that step a second time.
    view.Owner().SetActive(false);
    view.CurrencyIcon->SetSprite(templatePicture);
    view.Owner().SetActive(true);
    EXPECT_EQ(view.CurrencyIcon->GetSprite(), templatePicture);
}

TEST_F(WalletViewsTest, PriceTagColoursFollowTheBalance) {
    auto& o = world.CreateObject("Price", &canvas->Node());
    auto* tag = o.AddComponent<PriceTagView>();
    tag->PriceAmountText = o.AddComponent<Engine::TextField>();
    tag->CurrencyIcon = world.CreateObject("Icon", &o.Node()).AddComponent<Engine::Image>();
    tag->DisabledColor = {0.5f, 0.5f, 0.5f, 1};
    // The price is given as a positive number and shown with a minus sign, as an amount to be
    // paid.
    tag->SetPriceAmount(200);
    EXPECT_EQ(tag->PriceAmountText->Text, "-200");
    struct Case {
        int balance;
        Engine::Color text;
    };
    // With 150 the price of 200 is out of reach and PriceColor is multiplied by DisabledColor,
    // giving (1 * 0.5, 0, 0, 1). With exactly 200 it can be paid and PriceColor shows unchanged.
    for (const Case c : {Case{150, {0.5f, 0, 0, 1}}, Case{200, {1, 0, 0, 1}}}) {
        // DepositAmount adds to what is there, so without the reset the second case would hold 150
        // + 200 = 350.
        manager->GetWallet(0)->ResetAmount();
        manager->GetWallet(0)->DepositAmount(c.balance);
        // The balance was changed on the wallet itself, so the tag is given its currency again to
        // work out its colours afresh.
        tag->UpdateCurrency(coins);
        EXPECT_EQ(tag->PriceAmountText->GetColor(), c.text) << c.balance;
        EXPECT_EQ(tag->CheckEnoughCurrencyAmount(), c.balance >= 200);
    }

    auto& r = world.CreateObject("Reward", &canvas->Node());
    auto* reward = r.AddComponent<RewardView>();
    reward->RewardAmountText = r.AddComponent<Engine::TextField>();
    reward->SetRewardAmount(10);
    reward->UpdateCurrency(coins);
    EXPECT_EQ(reward->RewardAmountText->Text, "+10");
    // A reward uses the currency's Color, where a price uses its PriceColor.
    EXPECT_EQ(reward->RewardAmountText->GetColor(), coins->Color);
}
