/*
 * Follows a weapon upgrade point from the roll that grants it to the weapon that receives it, the
 * stored total and the popup that announces it. The fixture puts two weapon templates and their
 * attributes in a manager, then creates reward views under a chosen random seed. Creating a view
 * makes the roll and grants the point, so the manager must exist and the seed must be set
 * beforehand. Showing the result is a separate, later step, started by Initialize and played out
 * over frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/TextField.h"
#include "framework/Combat/Weapons/PlayerWeaponsManager.h"
#include "framework/Combat/Weapons/Weapon.h"
#include "framework/Combat/Weapons/WeaponAttributes.h"
#include "framework/Combat/Weapons/WeaponRewardView.h"
#include "framework/Gameplay/LevelRewardView.h"
#include "tests/framework/Combat/Fixture/CombatFixture.h"

using namespace KorVane::Combat::Weapons;
using KorVane::Gameplay::LevelRewardView;
using KorVane::Gameplay::RewardType;

namespace {

// Two weapons: A is unlocked and has room for points; B unlocks at level 3, so it cannot take one.
class WeaponRewardsTest : public KorVane::Tests::CombatTest {
protected:
    // The templates are registered first because the helpers below look them up by name. In the
    // popup, WeaponName refers to the child with id 2, whose text field will receive the weapon's
    // name.
    void SetUp() override {
        CombatTest::SetUp();
        AddDirector();
        AddTemplate("GunA", {{"components", {{{"type", "Weapon"}, {"Name", "Gun A"}}}}});
        AddTemplate("GunB", {{"components", {{{"type", "Weapon"}, {"Name", "Gun B"}}}}});
        AddTemplate("Popup", {{"components", {{{"type", "WeaponUpgradeRewardView"}, {"WeaponName", {{"ref", 2}}}}}},
                              {"children", {{{"id", 2}, {"components", {{{"type", "TextField"}}}}}}}});
    }
    // Fresh assets each time, so what a second manager holds came from the file.
    PlayerWeaponsManager& MakeWeapons() {
        auto& object = world.CreateObject("PlayerWeaponsManager");
        object.SetActive(false);
        auto* manager = object.AddComponent<PlayerWeaponsManager>();
        // Templates and attributes are matched by index: entry 0 is gun A with unlock level 0,
        // entry 1 is gun B with unlock level 3.
        manager->PlayerWeaponTemplates = {Ref("GunA"), Ref("GunB")};
        for (int unlockLevel : {0, 3}) {
            auto attributes = std::make_shared<WeaponAttributes>();
            attributes->WeaponUnlockLevel = unlockLevel;
            WeaponAttributeModifier modifier;
            modifier.AttributeName = "Accuracy";
            // An unlocked attribute gives its weapon somewhere to spend points, so the unlock
            // level is the only thing that separates the two guns.
            modifier.Unlock();
            attributes->Attributes.push_back(modifier);
            manager->PlayerWeaponAttributes.push_back(attributes);
        }
        object.SetActive(true);
        return *manager;
    }
    // Works for either reward view type. The probability and popup template are set while the
    // object is inactive, because activation makes the roll that uses them.
    template <class View = LevelRewardView>
    View& MakeReward(float probability) {
        auto& object = world.CreateObject("Reward");
        object.SetActive(false);
        auto* view = object.AddComponent<View>();
        view->WeaponUpgradeRewardProbability = probability;
        view->WeaponUpgradeRewardTemplate = Ref("Popup");
        object.SetActive(true);
        return *view;
    }
};

}  // namespace

TEST_F(WeaponRewardsTest, RolledPointsGoToAnUpgradableWeaponAndAreStored) {
    PlayerWeaponsManager& weapons = MakeWeapons();
    int granted = 0;
    for (int seed = 0; seed < 8; ++seed) {
        // Seeding before each creation makes every run repeat the same eight rolls. A roll may
        // still end in another reward type, so the test counts the grants instead of assuming
        // eight.
        Engine::Random::InitState(seed);
        LevelRewardView& view = MakeReward(1);
        if (view.GetRewardType() == RewardType::WeaponUpgrade) {
            ++granted;
            EXPECT_EQ(view.WeaponIndex(), 0);
            EXPECT_EQ(view.RewardedWeaponTemplate(), Ref("GunA").target);
        }
        // Granted at creation, before anything shows.
        EXPECT_EQ(weapons.GetAttributes(0)->MaxUpgradePoints, granted);
        // Removes the view before the next roll, so one reward exists at a time; the granted point
        // stays with the weapon.
        world.DestroyImmediate(view.Owner());
    }
    // Without at least one grant the comparisons would hold trivially at zero.
    ASSERT_GT(granted, 0);
    EXPECT_EQ(weapons.GetAttributes(1)->MaxUpgradePoints, 0);

    world.DestroyImmediate(weapons.Owner());
    // The rewards no longer reach the destroyed manager: a new roll pays currency.
    EXPECT_EQ(LevelRewardView::WeaponUpgradeRewards(), nullptr);
    LevelRewardView& after = MakeReward(1);
    EXPECT_EQ(after.GetRewardType(), RewardType::Currency);
    world.DestroyImmediate(after.Owner());

    // The new attributes start with 0 points, so finding the earlier total here shows that it was
    // stored and loaded again.
    PlayerWeaponsManager& again = MakeWeapons();
    EXPECT_EQ(again.GetAttributes(0)->MaxUpgradePoints, granted);
    EXPECT_EQ(again.GetAttributes(1)->MaxUpgradePoints, 0);
}

TEST_F(WeaponRewardsTest, RevealPopsUpTheUpgradedWeaponAndTheUnlockedModel) {
    MakeWeapons();
    auto& holder = world.CreateObject("ModelHolder");
    WeaponRewardView* view = nullptr;
    // Searches for the first seed that rolls a weapon upgrade. Views with another reward are
    // destroyed and the pointer is cleared, which keeps the loop going and leaves null if no seed
    // fits.
    for (int seed = 0; seed < 8 && !view; ++seed) {
        Engine::Random::InitState(seed);
        view = &MakeReward<WeaponRewardView>(1);
        if (view->GetRewardType() != RewardType::WeaponUpgrade) {
            world.DestroyImmediate(view->Owner());
            view = nullptr;
        }
    }
    ASSERT_NE(view, nullptr);
    // Set before Initialize, which places the unlocked weapon's model under this holder at once.
    view->Weapon3DModelHolder = &holder;
    Engine::SceneObject* popup = nullptr;
    view->OnWeaponUpgradeRewarded.Subscribe([&popup](Engine::SceneObject& o) { popup = &o; });

    view->Initialize(3, 0);  // level 3 unlocks gun B
    ASSERT_EQ(holder.Node().ChildCount(), 1);
    EXPECT_EQ(holder.Node().Child(0)->Owner().GetComponent<Weapon>()->Name, "Gun B");
    // Runs 80 x 0.02 = 1.6 s, enough for the popup event to have been raised.
    Frames(80, 0.02f);  // the shake, then the reveal
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Node().Parent(), &view->Node());
    // The two results stay apart: the holder shows gun B, unlocked by level 3, while the popup
    // names gun A, which got the point.
    EXPECT_EQ(popup->GetComponentInChildren<Engine::TextField>()->Text, "Gun A");
    // Another 0.8 s lets the popup finish growing to its full scale of 1.
    Frames(40, 0.02f);
    EXPECT_FLOAT_EQ(popup->Node().LocalScale().x, 1);
}
