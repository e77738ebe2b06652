#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "framework/Combat/Weapons/WeaponAttributeModifierView.h"
#include "framework/Combat/Weapons/WeaponAttributes.h"
#include "framework/Wallet/Currency.h"
#include "framework/Wallet/PriceTagView.h"
#include "framework/Wallet/WalletsManager.h"
#include "tests/framework/Combat/Fixture/CombatFixture.h"

using namespace KorVane::Combat::Weapons;

namespace {

// One armory row over a weapon with one attribute (4 steps, unlock price 200) and a coin wallet.
class WeaponAttributeModifierViewTest : public KorVane::Tests::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        folder = std::make_unique<KorVane::Tests::TempDataFolder>();
        coins = std::make_shared<KorVane::Wallet::Currency>();
        coins->PriceColor = {1, 0, 0, 1};
        unlocked = upgraded = downgraded = 0;
        attributes.MaxUpgradePoints = 0;
        attributes.Attributes.clear();
        WeaponAttributeModifier modifier;
        modifier.DisplayName = "Damage";
        modifier.StepsCount = 4;
        modifier.UnlockCost = 200;
        attributes.Attributes.push_back(modifier);

        world.BeginConstruction();
        auto& managers = world.CreateObject("Wallets");
        wallets = managers.AddComponent<KorVane::Wallet::WalletsManager>();
        KorVane::Wallet::Wallet wallet;
        wallet.Currency = coins;
        wallets->Wallets.push_back(wallet);

        auto& row = world.CreateObject("Row");
        view = row.AddComponent<WeaponAttributeModifierView>();
        auto child = [&](const char* name) -> Engine::SceneObject& { return world.CreateObject(name, &row.Node()); };
        view->AttributeNameText = child("Name").AddComponent<Engine::TextField>();
        view->UnlockedView = &child("Unlocked");
        view->LockedView = &child("Locked");
        view->PlusButton = child("Plus").AddComponent<Engine::Button>();
        view->MinusButton = child("Minus").AddComponent<Engine::Button>();
        view->Gauge = child("Gauge").AddComponent<KorVane::UI::TwoWayStepperGauge>();
        view->UnlockButton = child("Unlock").AddComponent<Engine::Button>();
        view->UnlockText = child("UnlockText").AddComponent<Engine::TextField>();
        auto* tag = child("Price").AddComponent<KorVane::Wallet::PriceTagView>();
        tag->Currency = coins;
        view->PriceTagView = tag;
        world.EndConstruction({&managers, &row});
        view->OnUnlocked.Subscribe([this] { ++unlocked; });
        view->OnUpgraded.Subscribe([this](WeaponAttributes&) { ++upgraded; });
        view->OnDowngraded.Subscribe([this](WeaponAttributes&) { ++downgraded; });
    }
    void Deposit(int amount) { wallets->DepositAmountImmediately(0, amount); }
    WeaponAttributeModifier& Modifier() { return attributes.Attributes[0]; }

    std::shared_ptr<KorVane::Wallet::Currency> coins;
    KorVane::Wallet::WalletsManager* wallets = nullptr;
    WeaponAttributes attributes;
    WeaponAttributeModifierView* view = nullptr;
    int unlocked = 0, upgraded = 0, downgraded = 0;
};

}  // namespace

TEST_F(WeaponAttributeModifierViewTest, UnlockNeedsTheCoinsAndEarnsTwoPoints) {
    struct Case {
        int balance;
        bool unlocks;
    };
    for (const Case c : {Case{150, false}, Case{200, true}}) {
        SCOPED_TRACE(c.balance);
        SetUp();
        Deposit(c.balance);
        view->Initialize(attributes, Modifier());
        EXPECT_EQ(view->AttributeNameText->Text, "Damage");
        EXPECT_TRUE(view->LockedView->ActiveSelf());
        EXPECT_FALSE(view->UnlockedView->ActiveSelf());
        EXPECT_EQ(view->PriceTagView->PriceAmount(), 200);
        EXPECT_EQ(view->UnlockButton->Interactable(), c.unlocks);
        const Engine::Color expected = c.unlocks ? coins->PriceColor : view->PriceTagView->DisabledColor;
        EXPECT_EQ(view->UnlockText->GetColor().r, expected.r);

        view->UnlockButton->OnClick.Invoke();
        EXPECT_EQ(Modifier().IsUnlocked(), c.unlocks);
        EXPECT_EQ(attributes.MaxUpgradePoints, c.unlocks ? 2 : 0);
        EXPECT_EQ(wallets->GetWallet(0)->ActualAmount(), c.unlocks ? 0 : c.balance);
        EXPECT_EQ(unlocked, c.unlocks ? 1 : 0);
        EXPECT_EQ(view->UnlockedView->ActiveSelf(), c.unlocks);
        if (c.unlocks) {
            EXPECT_EQ(view->Gauge->StepsCount(), 4);
        }
        TearDown();
    }
}

// Points are never overdrawn and never created: plus stops at the earned points, minus at a sum of 0.
TEST_F(WeaponAttributeModifierViewTest, StepsSpendAndReturnTheEarnedPoints) {
    Modifier().Unlock();
    attributes.MaxUpgradePoints = 2;
    view->Initialize(attributes, Modifier());
    EXPECT_TRUE(view->PlusButton->Interactable());
    EXPECT_FALSE(view->MinusButton->Interactable());

    view->PlusButton->OnClick.Invoke();
    view->PlusButton->OnClick.Invoke();
    view->PlusButton->OnClick.Invoke();  // no point left
    EXPECT_EQ(Modifier().Step(), 2);
    EXPECT_EQ(view->Gauge->Step(), 2);
    EXPECT_EQ(upgraded, 2);
    EXPECT_FALSE(view->PlusButton->Interactable());
    EXPECT_TRUE(view->MinusButton->Interactable());

    view->MinusButton->OnClick.Invoke();
    view->MinusButton->OnClick.Invoke();
    view->MinusButton->OnClick.Invoke();  // the sum of steps is 0
    EXPECT_EQ(Modifier().Step(), 0);
    EXPECT_EQ(downgraded, 2);
    EXPECT_FALSE(view->MinusButton->Interactable());
    EXPECT_EQ(attributes.GetAvailableUpgradePoints(), 2);
}
