/*
 * Drives an armory row through a real wallet and weapon attributes, checking that paying, spending
 * points and the visible controls stay in step. The fixture builds the row by hand and initializes
 * it on the first attribute. Tests then click its buttons or change that attribute directly, and
 * compare the model, gauge, buttons and event counters. A test that changes the model behind the
 * row's back must call UpdateView before it reads the controls. The last test instantiates the
 * shipped templates instead, to check their references.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "framework/Combat/Weapons/WeaponAttributeModifierView.h"
#include "framework/Combat/Weapons/WeaponAttributes.h"
#include "framework/UI/TwoWayStepperGauge.h"
#include "framework/Wallet/PriceTagView.h"
#include "framework/Wallet/WalletsManager.h"
#include "tests/framework/Combat/Fixture/CombatFixture.h"

using namespace KorVane::Combat::Weapons;
using KorVane::Wallet::Currency;
using KorVane::Wallet::WalletsManager;

namespace {

// A row as the armory builds it, over one weapon with one attribute of 2 steps costing 200,
// and a wallet of 150 coins.
class WeaponAttributeModifierViewTest : public KorVane::Tests::CombatTest {
protected:
    // The order matters: the wallet is filled and the attribute is in its list before the row is
    // initialized on them, so the first painted state is already the locked row that cannot be
    // afforded.
    void SetUp() override {
        CombatTest::SetUp();
        folder = std::make_unique<KorVane::Tests::TempDataFolder>();
        coins = std::make_shared<Currency>();
        coins->PriceColor = {1, 0.8f, 0, 1};
        auto& walletsObject = world.CreateObject("WalletsManager");
        // Kept inactive while the wallet list is filled, so the manager starts up with its coin
        // wallet present; the deposit comes after activation.
        walletsObject.SetActive(false);
        wallets = walletsObject.AddComponent<WalletsManager>();
        KorVane::Wallet::Wallet wallet;
        wallet.Currency = coins;
        wallets->Wallets.push_back(wallet);
        walletsObject.SetActive(true);
        wallets->DepositAmountImmediately(coins.get(), 150);

        WeaponAttributeModifier modifier;
        modifier.DisplayName = "Damage";
        modifier.StepsCount = 2;
        modifier.UnlockCost = 200;
        attributes.Attributes.push_back(modifier);

        auto& object = world.CreateObject("Row");
        // The row is assembled while inactive as well, so its view, button and gauge pointers are
        // set before it first becomes active.
        object.SetActive(false);
        row = object.AddComponent<WeaponAttributeModifierView>();
        row->AttributeNameText = Child(object, "Name").AddComponent<Engine::TextField>();
        auto& unlocked = Child(object, "Unlocked");
        row->UnlockedView = &unlocked;
        row->PlusButton = Child(unlocked, "Plus").AddComponent<Engine::Button>();
        row->MinusButton = Child(unlocked, "Minus").AddComponent<Engine::Button>();
        row->Gauge = Child(unlocked, "Gauge").AddComponent<KorVane::UI::TwoWayStepperGauge>();
        auto& locked = Child(object, "Locked");
        row->LockedView = &locked;
        row->UnlockButton = Child(locked, "Unlock").AddComponent<Engine::Button>();
        row->UnlockText = Child(locked, "UnlockText").AddComponent<Engine::TextField>();
        row->PriceTagView = Child(locked, "Price").AddComponent<KorVane::Wallet::PriceTagView>();
        // The price tag and the wallet share this one Currency object, which is what ties the
        // row's price to the 150 coins deposited above.
        row->PriceTagView->Currency = coins;
        object.SetActive(true);
        row->OnUnlocked.Subscribe([this] { ++unlocks; });
        row->OnUpgraded.Subscribe([this](WeaponAttributes&) { ++upgrades; });
        row->OnDowngraded.Subscribe([this](WeaponAttributes&) { ++downgrades; });
        // The row works on this very list element rather than on a copy: clicks show up in
        // attributes.Attributes[0], and tests edit that element in place.
        row->Initialize(attributes, attributes.Attributes[0]);
    }
    Engine::SceneObject& Child(Engine::SceneObject& parent, const char* name) {
        auto& child = world.CreateObject(name);
        child.Node().SetParent(&parent.Node());
        return child;
    }
    // Reads the wallet itself, not a displayed number, so a charge is measured where it takes
    // effect.
    int Coins() { return wallets->GetWallet(coins.get())->ActualAmount(); }
    bool Plus() const { return row->PlusButton->Interactable(); }
    bool Minus() const { return row->MinusButton->Interactable(); }

    std::shared_ptr<Currency> coins;
    WalletsManager* wallets = nullptr;
    WeaponAttributes attributes;
    WeaponAttributeModifierView* row = nullptr;
    int unlocks = 0, upgrades = 0, downgrades = 0;
};

}  // namespace

TEST_F(WeaponAttributeModifierViewTest, LockedRowShowsItsPriceAndUnlocksOnlyWhenPaid) {
    EXPECT_EQ(row->AttributeNameText->Text, "Damage");
    EXPECT_FALSE(row->UnlockedView->ActiveSelf());
    EXPECT_TRUE(row->LockedView->ActiveSelf());
    EXPECT_EQ(row->PriceTagView->PriceAmount(), 200);
    // The balance is 50 short of the price, so both the text colour and the button have to signal
    // that the unlock is out of reach.
    EXPECT_EQ(row->UnlockText->GetColor(), row->PriceTagView->DisabledColor);
    EXPECT_FALSE(row->UnlockButton->Interactable());

    // Calls the method directly, past the disabled button, to show that the row checks the balance
    // itself and does not rely on the button being off.
    row->Unlock();  // 150 of 200
    EXPECT_FALSE(attributes.Attributes[0].IsUnlocked());
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(unlocks, 0);

    // Raises the balance to 250. The refresh on the next line makes the row compare it with the
    // price again.
    wallets->DepositAmountImmediately(coins.get(), 100);
    row->UpdateInteractableAfterCurrencyAmountChanged();
    EXPECT_EQ(row->UnlockText->GetColor(), coins->PriceColor);
    EXPECT_TRUE(row->UnlockButton->Interactable());
    // Goes through the button's event to cover the click wiring too. The price is taken once: 250
    // - 200 leaves 50.
    row->UnlockButton->OnClick.Invoke();
    row->Unlock();  // a second unlock neither charges nor earns
    EXPECT_TRUE(attributes.Attributes[0].IsUnlocked());
    EXPECT_EQ(Coins(), 50);
    // Unlocking earns as many points as the attribute has steps, here 2. A second grant would make
    // this 4.
    EXPECT_EQ(attributes.MaxUpgradePoints, 2);
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(row->UnlockedView->ActiveSelf());
    EXPECT_FALSE(row->LockedView->ActiveSelf());
    EXPECT_EQ(row->Gauge->StepsCount(), 2);
    // All steps at 0: nothing to give back yet.
    EXPECT_FALSE(Minus());
    // Step 0 of 2 with 2 points unspent leaves room to go up.
    EXPECT_TRUE(Plus());
}

TEST_F(WeaponAttributeModifierViewTest, StepsSpendAndReturnPointsAndReportOnlyRealChanges) {
    // Unlocks on the model, so no coins are involved and the row learns of it only through
    // UpdateView. The points are set afterwards, which fixes the total at 4 whatever unlocking
    // does to it.
    attributes.Attributes[0].Unlock();
    attributes.MaxUpgradePoints = 4;
    row->UpdateView();
    // Each entry holds the expected state after one more click. The entries build on each other
    // and the counters are running totals, so inserting or reordering a click means recalculating
    // those that follow.
    struct Step {
        bool plus;
        int step;  // after the click
        int upgrades, downgrades;
        bool plusOn, minusOn;
    } steps[] = {
        {true, 1, 1, 0, true, true},    {true, 2, 2, 0, false, true},  // the top step
        {true, 2, 2, 0, false, true},   // refused at the top: no upgrade reported
        {false, 1, 2, 1, true, true},   {false, 0, 2, 2, true, false},  // back at 0
        {false, 0, 2, 2, true, false},  // nothing to give back
    };
    // Four points for two steps keep points from being the limit: at step 2 there are still 4 - 2
    // = 2 available, yet plus goes off because the attribute is full.
    for (const Step& s : steps) {
        (s.plus ? row->PlusButton : row->MinusButton)->OnClick.Invoke();
        SCOPED_TRACE(s.step);
        EXPECT_EQ(attributes.Attributes[0].Step(), s.step);
        EXPECT_EQ(row->Gauge->Step(), s.step);
        // Available points are the earned total less the steps taken, so a minus click hands its
        // point back. A refused click must leave this number alone.
        EXPECT_EQ(attributes.GetAvailableUpgradePoints(), 4 - s.step);
        EXPECT_EQ(upgrades, s.upgrades);
        EXPECT_EQ(downgrades, s.downgrades);
        EXPECT_EQ(Plus(), s.plusOn);
        EXPECT_EQ(Minus(), s.minusOn);
    }
}

// Points are never overdrawn: with more steps than earned points, plus stops at the points.
TEST_F(WeaponAttributeModifierViewTest, PlusStopsAtTheEarnedPoints) {
    // Reverses the limits of the test above: 4 steps but only 2 points. UpdateView has to pick up
    // the new step count, since the row was initialized with 2.
    attributes.Attributes[0].StepsCount = 4;
    attributes.Attributes[0].Unlock();
    attributes.MaxUpgradePoints = 2;
    row->UpdateView();
    for (int i = 0; i < 3; ++i) row->PlusButton->OnClick.Invoke();  // the third finds no point left
    EXPECT_EQ(attributes.Attributes[0].Step(), 2);
    EXPECT_EQ(row->Gauge->Step(), 2);
    // Three clicks, two reports: the refused click changes neither the step nor the counter. Plus
    // is off at step 2 of 4 because 2 - 2 leaves no points.
    EXPECT_EQ(upgrades, 2);
    EXPECT_FALSE(Plus());
    EXPECT_TRUE(Minus());
    EXPECT_EQ(attributes.GetAvailableUpgradePoints(), 0);
}

TEST_F(WeaponAttributeModifierViewTest, ShippedRowAndRewardTemplatesAreWired) {
    // Created before the first template is instantiated, so errors logged while building or using
    // the templates count towards the check at the end.
    Engine::LogCapture log;
    Engine::SceneObject* shipped = Engine::Templates::Instantiate(*Engine::Templates::Find("WeaponAttributeView"));
    // A missing object or component ends the test here, because the lines below dereference both.
    ASSERT_NE(shipped, nullptr);
    auto* view = shipped->GetComponent<WeaponAttributeModifierView>();
    ASSERT_NE(view, nullptr);
    // The references are checked in three groups: texts with gauge and price tag, buttons, then
    // the two state views. One null pointer makes its group false, and the remaining groups are
    // still checked.
    for (bool wired : {view->AttributeNameText && view->Gauge && view->PriceTagView && view->UnlockText,
                       view->PlusButton && view->MinusButton && view->UnlockButton,
                       view->UnlockedView && view->LockedView})
        EXPECT_TRUE(wired);
    view->Initialize(attributes, attributes.Attributes[0]);
    EXPECT_TRUE(view->LockedView->ActiveSelf());
    EXPECT_EQ(view->PriceTagView->PriceAmount(), 200);
    view->UnlockButton->OnClick.Invoke();  // the template's price tag is in coins, which this wallet is not
    EXPECT_FALSE(attributes.Attributes[0].IsUnlocked());

    for (const char* name : {"WeaponUpgradeRewardView", "LevelRewardView", "WeaponRewardView"})
        EXPECT_NE(Engine::Templates::Instantiate(*Engine::Templates::Find(name)), nullptr) << name;
    // Catches problems that still yield an object, such as an error logged while a template was
    // being built.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}
