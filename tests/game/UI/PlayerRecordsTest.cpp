/*
 * Takes the player's weapons through the armory screen and back from disk: buying an upgrade,
 * spending a point, changing a slot's weapon, then loading it all into a second manager. SetUp
 * adds three gun templates and a first weapons manager to the game screens fixture. The order at
 * the end matters: the menu is closed and the first manager destroyed before the second is made,
 * and the second is then compared with what the screen showed.
 */
#include <memory>
#include <string>

#include "engine/content/AssetRegistry.h"
#include "engine/content/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "framework/Combat/Weapons/PlayerWeaponsManager.h"
#include "framework/Combat/Weapons/WeaponAttributeModifierView.h"
#include "framework/Combat/Weapons/WeaponAttributes.h"
#include "game/Gameplay/UI/GameScreens.h"
#include "game/Gameplay/UI/WeaponsMenu.h"
#include "tests/game/UI/GameScreensFixture.h"

namespace Brakmor::Tests {
namespace {

using KorVane::Combat::Weapons::PlayerWeaponsManager;
using KorVane::Combat::Weapons::WeaponAttributeModifier;
using KorVane::Combat::Weapons::WeaponAttributeModifierView;
using KorVane::Combat::Weapons::WeaponAttributes;

// The armory over the scene's own weapons manager: three guns, the third unlocked at level 5.
class PlayerRecordsTest : public GameScreensTest {
protected:
    void SetUp() override {
        GameScreensTest::SetUp();
        // The templates are added before MakeManager runs, because it looks them up by name.
        for (const char* name : {"A", "B", "C"})
            Engine::Templates::Add(std::string("Gun") + name,
                                   {{"name", std::string("Gun") + name},
                                    {"components",
                                     {{{"type", "Weapon"}, {"Name", std::string("Gun ") + name}, {"Icon", "StarIcon"}}}}});
        manager = &MakeManager();
        // The rows' price tags are in the content's own coins.
        wallets->Wallets[0].Currency = Engine::AssetRegistry::Find<KorVane::Wallet::Currency>("Coins");
    }
    // Each weapon gets its own object with two modifiers, "Damage" and "Heat", which become the
    // two rows of the armory.
    static std::shared_ptr<WeaponAttributes> Attributes(int unlockLevel) {
        auto attributes = std::make_shared<WeaponAttributes>();
        attributes->WeaponUnlockLevel = unlockLevel;
        for (const char* name : {"Damage", "Heat"}) {
            WeaponAttributeModifier modifier;
            modifier.DisplayName = name;
            modifier.StepsCount = 4;
            modifier.UnlockCost = 100;
            attributes->Attributes.push_back(modifier);
        }
        return attributes;
    }
    // A manager with fresh assets: what it holds comes from "playerWeapons.dat" alone.
    PlayerWeaponsManager& MakeManager() {
        auto& object = world.CreateObject("PlayerWeaponsManager");
        // The object is kept inactive until both lists are filled, so the manager does not become
        // active with empty ones.
        object.SetActive(false);
        auto* made = object.AddComponent<PlayerWeaponsManager>();
        for (const char* name : {"GunA", "GunB", "GunC"})
            made->PlayerWeaponTemplates.push_back({Engine::Templates::Find(name), name});
        // The unlock levels follow the order of the guns. The third gun's 5 lies above the
        // fixture's level 4, so that gun stays locked.
        for (int level : {0, 0, 5}) made->PlayerWeaponAttributes.push_back(Attributes(level));
        object.SetActive(true);
        return *made;
    }
    WeaponsMenu* OpenArmory() {
        EXPECT_TRUE(GameScreens::OpenArmory({}));
        Run(0.6f, 0.05f);
        return world.FindActive<WeaponsMenu>();
    }
    static WeaponAttributeModifierView* Row(WeaponsMenu& menu, int index) {
        // The index must be below the menu's RowCount, as the child is used without a check.
        Engine::SceneNode& content = menu.WeaponAttributesContent->Node();
        return content.Child(index)->Owner().GetComponent<WeaponAttributeModifierView>();
    }
    static std::string SlotLabel(WeaponsMenu& menu, int slot) {
        return menu.WeaponButtons[static_cast<size_t>(slot)]->Owner().GetComponentInChildren<Engine::TextField>(true)->Text;
    }
    PlayerWeaponsManager* manager = nullptr;
};

TEST_F(PlayerRecordsTest, TheArmoryShowsAndUpgradesThePlayersWeaponsAndTheyAreKept) {
    Deposit(250);
    WeaponsMenu* menu = OpenArmory();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(SlotLabel(*menu, 0), "Gun A");
    EXPECT_EQ(SlotLabel(*menu, 1), "Gun B");
    EXPECT_NE(menu->WeaponButtons[0]->Icon->GetSprite(), nullptr);
    EXPECT_EQ(menu->WeaponNameText->Text, "Gun A");
    ASSERT_EQ(menu->RowCount(), 2);
    EXPECT_EQ(Row(*menu, 1)->AttributeNameText->Text, "Heat");
    EXPECT_FALSE(menu->AvailableUpgradePointsGauge->Owner().ActiveSelf());  // nothing earned yet

    Row(*menu, 0)->UnlockButton->OnClick.Invoke();
    // The 250 coins less the unlock cost of 100.
    EXPECT_EQ(Balance(), 150);
    // The unlock brings 2 upgrade points; the plus button below spends one, which leaves 1
    // available and puts the attribute on step 1.
    EXPECT_EQ(manager->GetAttributes(0)->MaxUpgradePoints, 2);
    EXPECT_TRUE(menu->AvailableUpgradePointsGauge->Owner().ActiveSelf());
    Row(*menu, 0)->PlusButton->OnClick.Invoke();
    Run(0.05f);
    EXPECT_EQ(menu->AvailableUpgradePointsGauge->Step(), 1);
    EXPECT_EQ(menu->WeaponUpgradeNumberViews[0]->Number(), 1);
    EXPECT_EQ(GameScreens::TotalAvailableWeaponUpgradePoints(), 1);

    menu->NextWeapon();  // Gun B for slot 0
    menu->NextWeapon();  // Gun C is locked: shown only
    EXPECT_EQ(menu->WeaponUnlocksAtLevelText->Text, "Unlock at level 5");
    // The view has moved on to Gun C, index 2, but the slot's selection stays on the last unlocked
    // gun, index 1.
    EXPECT_EQ(manager->GetSelectedWeaponIndex(0), 1);
    EXPECT_EQ(SlotLabel(*menu, 0), "Gun B");

    menu->Close();
    Run(1.0f, 0.05f);
    world.DestroyImmediate(manager->Owner());  // saves "playerWeapons.dat"
    PlayerWeaponsManager& reloaded = MakeManager();
    EXPECT_EQ(reloaded.GetSelectedWeaponIndex(0), 1);
    // Slot 1 held Gun B from the start, so both slots now name index 1.
    EXPECT_EQ(reloaded.GetSelectedWeaponIndex(1), 1);
    const WeaponAttributes& first = *reloaded.GetAttributes(0);
    EXPECT_EQ(first.MaxUpgradePoints, 2);
    EXPECT_TRUE(first.Attributes[0].IsUnlocked());
    EXPECT_EQ(first.Attributes[0].Step(), 1);
    // Only "Damage" was bought, so "Heat" must come back locked.
    EXPECT_FALSE(first.Attributes[1].IsUnlocked());
}

}  // namespace
}  // namespace Brakmor::Tests
