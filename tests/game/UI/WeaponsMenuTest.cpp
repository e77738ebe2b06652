/*
 * Drives the armory menu against a fake record store and checks both what the menu shows and what
 * it writes back. The fixture registers the fake before a test opens the screen, so the menu reads
 * its weapons, points and selections from plain numbers that the test sets. Control comes back
 * through the selection array, which the menu changes while browsing, and through a stored row
 * callback, which a test fires to stand for a bought upgrade. Weapon data has to be set before the
 * screen opens, or be followed by that callback.
 */
#include <array>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/Gameplay/UI/GameScreens.h"
#include "game/Gameplay/UI/IPlayerRecords.h"
#include "game/Gameplay/UI/WeaponsMenu.h"
#include "tests/game/UI/GameScreensFixture.h"

namespace Brakmor::Tests {
namespace {

// Weapons as plain numbers: unlock levels, earned points, attribute step counts.
class FakeRecords : public IPlayerRecords {
public:
    // By default a weapon is open at level 3 and has two attributes of four steps each, 8 in
    // total, with nothing earned or spent.
    struct Weapon {
        int unlockLevel = 0;
        int earned = 0;
        int used = 0;
        std::vector<int> steps{4, 4};
    };
    // Five weapons give indices 0 to 4, which is why stepping back from 0 lands on 4 in the
    // browsing test.
    std::vector<Weapon> weapons = std::vector<Weapon>(5);
    std::array<int, 2> selected{0, 1};
    int level = 3;

    int GetTotalAvailableWeaponUpgradePoints() const override {
        int sum = 0;
        for (int i = 0; i < WeaponsCount(); ++i) sum += GetAvailableUpgradePoints(i);
        return sum;
    }
    KillTable LifetimeKills() const override { return {}; }
    int WeaponsCount() const override { return static_cast<int>(weapons.size()); }
    std::string WeaponName(int weapon) const override { return "Weapon " + std::to_string(weapon); }
    // The comparison is strict: at level 3 the default unlock level 0 is open, while 7 is locked.
    bool IsWeaponUnlocked(int weapon) const override { return At(weapon).unlockLevel < level; }
    int WeaponUnlockLevel(int weapon) const override { return At(weapon).unlockLevel; }
    int GetAvailableUpgradePoints(int weapon) const override { return At(weapon).earned - At(weapon).used; }
    // The first flag switches the meaning from all steps of the weapon, capped at 20, to the
    // points earned so far. The second flag is ignored here.
    int GetTotalAvaliableUpgradeSlots(int weapon, bool onlyUnlocked, bool) const override {
        if (onlyUnlocked) return At(weapon).earned;
        int sum = 0;
        for (int s : At(weapon).steps) sum += s;
        return std::min(sum, 20);
    }
    int AttributesCount(int weapon) const override { return static_cast<int>(At(weapon).steps.size()); }
    int GetSelectedWeaponIndex(int slot) const override { return selected[static_cast<size_t>(slot)]; }
    void SelectWeapon(int slot, int weapon) override { selected[static_cast<size_t>(slot)] = weapon; }
    void InitializeWeaponSelectButtons(const SlotButtons&) override {}
    void InstantiatePreview(int, Engine::SceneNode&) override {}
    // Each call overwrites the stored callback, so after several rows are built the last one's
    // remains for the test to fire.
    void InitializeAttributeRow(Engine::SceneObject&, int, int, std::function<void(RowChange)> onChanged) override {
        changed = std::move(onChanged);
    }
    void RefreshAttributeRow(Engine::SceneObject&, bool) override {}

    std::function<void(RowChange)> changed;

private:
    const Weapon& At(int weapon) const { return weapons[static_cast<size_t>(weapon)]; }
};

class WeaponsMenuTest : public GameScreensTest {
protected:
    // The base fixture is set up first, and the fake is registered before any test body can open
    // the menu.
    void SetUp() override {
        GameScreensTest::SetUp();
        records.weapons[3].unlockLevel = 7;  // locked at level 3
        IPlayerRecords::Register(records);
    }
    // Undoes SetUp in reverse order, while the records member is still alive.
    void TearDown() override {
        IPlayerRecords::Unregister(records);
        GameScreensTest::TearDown();
    }
    WeaponsMenu* OpenArmory() {
        // A fatal ASSERT returns void and cannot be used in a function that returns a pointer, so
        // this is an EXPECT and each test asserts the returned menu itself.
        EXPECT_TRUE(GameScreens::OpenArmory({}));
        Run(0.6f, 0.05f);
        return world.FindActive<WeaponsMenu>();
    }
    FakeRecords records;
};

TEST_F(WeaponsMenuTest, BrowsingWrapsAroundAndSelectsOnlyUnlockedWeapons) {
    WeaponsMenu* menu = OpenArmory();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->CurrentSlot(), 0);
    EXPECT_EQ(menu->RowCount(), 2);

    menu->PrevWeapon();  // 0 -> 4
    EXPECT_EQ(menu->ShownWeapon(), 4);
    EXPECT_EQ(records.selected[0], 4);
    menu->NextWeapon();  // 4 -> 0
    EXPECT_EQ(menu->ShownWeapon(), 0);

    menu->WeaponSelectButtonClicked(1);
    menu->NextWeapon();  // 1 -> 2
    menu->NextWeapon();  // 2 -> 3, locked: shown only
    EXPECT_EQ(menu->ShownWeapon(), 3);
    EXPECT_FALSE(menu->ShownWeaponUnlocked());
    // Weapon 3 is on show, but the slot keeps 2, the last unlocked weapon passed on the way.
    EXPECT_EQ(records.selected[1], 2);
    EXPECT_EQ(menu->WeaponUnlocksAtLevelText->Text, "Unlock at level 7");
    EXPECT_TRUE(menu->WeaponLockedView->ActiveSelf());
    EXPECT_EQ(menu->RowCount(), 0);

    // Both slots may carry the same weapon.
    menu->PrevWeapon();
    menu->PrevWeapon();
    menu->PrevWeapon();  // 3 -> 2 -> 1 -> 0
    // Weapons 2, 1 and 0 are all unlocked, so each step back selects, and slot 1 ends on the
    // weapon that slot 0 already holds.
    EXPECT_EQ(records.selected[1], 0);
    EXPECT_EQ(records.selected[0], 0);
}

// A wide weapon squeezes both gauges into their parent; a narrow one viewed next gets its full size back.
TEST_F(WeaponsMenuTest, GaugesFitTheirParentForEachWeapon) {
    records.weapons[0].steps = {4, 4, 4, 4, 4, 4};  // 24 steps, capped at 20: (20 - 0.5) x 30 = 585
    records.weapons[1].steps = {4};
    WeaponsMenu* menu = OpenArmory();
    ASSERT_NE(menu, nullptr);
    KorVane::UI::StepperGauge& total = *menu->TotalAvailableUpgradePointsGauge;
    EXPECT_EQ(total.StepsCount(), 20);
    EXPECT_FLOAT_EQ(total.GetTotalSizeByFixedStepSize(WeaponsMenu::GAUGE_STEP_SIZE), 585);
    const float parentWidth = total.Owner().GetComponent<Engine::LayoutRect>()->ParentRect()->Size().x;
    // Guards the premise: if the parent were 585 or wider, nothing would need squeezing and the
    // scale checks below would prove nothing.
    ASSERT_LT(parentWidth, 585);
    EXPECT_NEAR(total.Node().LocalScale().x, parentWidth / 585, 1e-4);
    EXPECT_NEAR(menu->AvailableUpgradePointsGauge->Node().LocalScale().x, parentWidth / 585, 1e-4);

    menu->WeaponSelectButtonClicked(1);
    EXPECT_EQ(total.StepsCount(), 4);
    // Four steps need (4 - 0.5) x 30 = 105, so the scale must return to 1 and not keep the factor
    // left by the wide weapon.
    EXPECT_FLOAT_EQ(total.Node().LocalScale().x, 1);
}

TEST_F(WeaponsMenuTest, UpgradesMoveTheAvailableGaugeAndTheSlotBadge) {
    records.weapons[0].earned = 4;
    WeaponsMenu* menu = OpenArmory();
    ASSERT_NE(menu, nullptr);
    KorVane::UI::StepperGauge& available = *menu->AvailableUpgradePointsGauge;
    EXPECT_TRUE(available.Owner().ActiveSelf());
    EXPECT_EQ(available.StepsCount(), 4);
    EXPECT_EQ(available.Step(), 4);
    // Changing the number notifies nobody. The callback fired below is what tells the menu to read
    // the points again: 4 earned - 1 used = 3.
    records.weapons[0].used = 1;
    // Calling an empty std::function throws, so stop here if no row handed over its callback.
    ASSERT_TRUE(records.changed);
    records.changed(IPlayerRecords::RowChange::Upgraded);
    Run(0.05f);
    EXPECT_EQ(available.Step(), 3);
    EXPECT_EQ(menu->WeaponUpgradeNumberViews[0]->Number(), 3);

    // A weapon without earned points hides the gauge.
    menu->WeaponSelectButtonClicked(1);
    EXPECT_FALSE(available.Owner().ActiveSelf());
}

TEST_F(WeaponsMenuTest, ClosingHidesTheMenuOnce) {
    WeaponsMenu* menu = OpenArmory();
    ASSERT_NE(menu, nullptr);
    int hidden = 0;
    // The subscription lasts as long as this local, so it has to stay in scope until the count is
    // checked.
    auto counted = menu->OnHidden.SubscribeScoped([&hidden] { ++hidden; });
    menu->Close();
    // Keeps running after the close request, so that a second hidden event would be counted too.
    Run(1.5f, 0.05f);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(world.FindActive<WeaponsMenu>(), nullptr);
}

}  // namespace
}  // namespace Brakmor::Tests
