/*
 * Checks the player's weapon choices and upgrades from the modifier sums up to the saved file, the
 * built weapon and the armory buttons. A manager holds parallel lists of templates and attributes
 * plus two selected weapon indices, and it loads its file when its object becomes active. The
 * tests therefore write the file first, then call Make, then read the result. Files are composed
 * byte by byte with Payload, so the stored layout itself is under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/Combat/Weapons/PlayerWeaponsManager.h"
#include "framework/Combat/Weapons/Turret.h"
#include "framework/Combat/Weapons/Weapon.h"
#include "framework/Combat/Weapons/WeaponAttributes.h"
#include "framework/Combat/Weapons/WeaponSelectButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "framework/Helpers/DataPersistence/BinaryWriter.h"
#include "framework/Helpers/Utils.h"
#include "tests/framework/Combat/Fixture/CombatFixture.h"

using namespace KorVane::Combat::Weapons;
using KorVane::Helpers::DataPersistence::BinaryWriter;

namespace {

// Reaches the wanted step through the public calls, so at most one of the two loops runs: a step
// of -1 makes one Decrease and no Increase. Locking comes last, through Reset, and is used here
// only with step 0.
WeaponAttributeModifier Modifier(const std::string& field, float maxValue, int steps, int step, bool unlocked = true) {
    WeaponAttributeModifier m;
    m.AttributeName = field;
    m.MaxValue = maxValue;
    m.StepsCount = steps;
    m.Unlock();
    for (int i = 0; i < step; ++i) m.Increase();
    for (int i = 0; i > step; --i) m.Decrease();
    if (!unlocked) m.Reset();
    return m;
}

// Each modifier starts locked at step 0 and is worth 10 / 4 = 2.5 accuracy per step.
std::shared_ptr<WeaponAttributes> Attributes(int modifiers) {
    auto a = std::make_shared<WeaponAttributes>();
    for (int i = 0; i < modifiers; ++i) a->Attributes.push_back(Modifier("Accuracy", 10, 4, 0, false));
    return a;
}

// The payload of "playerWeapons.dat" after the version word.
struct Payload {
    BinaryWriter w;
    // Appends and returns the payload itself, so a whole file can be written as one chain in
    // reading order.
    Payload& I(std::int32_t v) { return w.WriteInt32(v), *this; }
    Payload& Mod(std::int32_t step, bool unlocked) { return w.WriteInt32(step), w.WriteBool(unlocked), *this; }
    // The version goes into a writer of its own and is put in front at the end, so a payload can
    // be built without it.
    std::string File() const {
        BinaryWriter version;
        version.WriteInt32(KorVane::Helpers::Utils::GetAndroidBundleVersionCode());
        return version.Bytes() + w.Bytes();
    }
};

class PlayerWeaponsTest : public KorVane::Tests::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // The folder has to be in place before any manager is made, since a manager reads its file
        // on activation.
        folder = std::make_unique<KorVane::Tests::TempDataFolder>();
        AddTemplate("GunA", {{"components", {{{"type", "Weapon"}, {"Name", "Gun A"}}}}});
        AddTemplate("GunB", {{"components", {{{"type", "Weapon"}}}}});
        AddTemplate("GunC", {{"components", {{{"type", "Handgun"}, {"Name", "Gun C"}}}}});
    }
    // A manager over three weapons whose assets hold `modifiers[i]` modifiers, loaded at creation.
    PlayerWeaponsManager& Make(std::array<int, 3> modifiers = {2, 2, 2}) {
        auto& object = world.CreateObject("PlayerWeaponsManager");
        object.SetActive(false);
        auto* manager = object.AddComponent<PlayerWeaponsManager>();
        for (const char* name : {"GunA", "GunB", "GunC"}) manager->PlayerWeaponTemplates.push_back(Ref(name));
        for (int count : modifiers) manager->PlayerWeaponAttributes.push_back(Attributes(count));
        object.SetActive(true);
        return *manager;
    }
    static std::string Name() { return PlayerWeaponsManager::PERSISTENT_DATA_FILE_NAME; }
};

}  // namespace

// An upgrade adds MaxValue * step / StepsCount to the field. A step of -2 with a maximum of 10
// takes 5 off the accuracy of 95, and all four steps of 8 raise the distance from 12 to 20. Names
// that match no float field leave the weapon as it was.
TEST_F(PlayerWeaponsTest, UpgradesAreAppliedByFieldName) {
    struct Case {
        const char* field;
        float maxValue;
        int step;
        float accuracy, attackDistance;
        int magSize;
    } cases[] = {
        {"Accuracy", 10, 3, 95 + 7.5f, 12, 0},  // three of four steps of 10
        {"Accuracy", 10, -2, 95 - 5, 12, 0},   {"AttackDistance", 8, 4, 95, 20, 0},
        {"NoSuchField", 10, 4, 95, 12, 0},  // ignored
        {"MagSize", 10, 4, 95, 12, 0},      // not a float: ignored
    };
    for (const Case& c : cases) {
        auto& object = world.CreateObject("Gun");
        auto* weapon = object.AddComponent<Weapon>();
        Modifier(c.field, c.maxValue, 4, c.step).ApplyAttribute(*weapon);
        EXPECT_FLOAT_EQ(weapon->Accuracy, c.accuracy) << c.field << " " << c.step;
        EXPECT_FLOAT_EQ(weapon->AttackDistance, c.attackDistance) << c.field;
        EXPECT_EQ(weapon->MagSize, c.magSize) << c.field;
    }
    // A field of the base class is found on a subclass.
    auto* turret = world.CreateObject("Turret").AddComponent<Turret>();
    Modifier("Accuracy", 4, 4, 4).ApplyAttribute(*turret);
    EXPECT_FLOAT_EQ(turret->Accuracy, 99);
}

TEST_F(PlayerWeaponsTest, UpgradePointsAndSlots) {
    WeaponAttributes a;
    a.MaxUpgradePoints = 3;
    a.Attributes = {Modifier("Accuracy", 1, 4, 2), Modifier("Accuracy", 1, 4, -1), Modifier("Accuracy", 1, 4, 0)};
    // Steps count with their sign: 2 - 1 + 0 uses one of the three points and leaves 2. A
    // downgrade thus pays for an upgrade elsewhere.
    EXPECT_EQ(a.GetAvailableUpgradePoints(), 2);
    EXPECT_TRUE(a.CanDowngrade());
    EXPECT_TRUE(a.CanUpgrade());
    WeaponAttributes slots;
    slots.Attributes = {Modifier("A", 1, 4, 0), Modifier("B", 1, 6, 0), Modifier("C", 1, 6, 0),
                        Modifier("D", 1, 6, 0, false)};
    EXPECT_EQ(slots.GetTotalAvaliableUpgradeSlots(), 20);
    EXPECT_EQ(slots.GetTotalAvaliableUpgradeSlots(false, true), 16);
    EXPECT_FALSE(Modifier("A", 1, 4, 0, false).IsUnlocked());
}

TEST_F(PlayerWeaponsTest, FileIsByteExactAndReadsBack) {
    {
        PlayerWeaponsManager& manager = Make({2, 1, 0});
        manager.SelectWeapon(0, 2);
        manager.SelectWeapon(1, 0);
        manager.GetAttributes(0)->MaxUpgradePoints = 4;
        manager.GetAttributes(0)->Attributes[0].Unlock();
        manager.GetAttributes(0)->Attributes[0].Increase();
        manager.GetAttributes(1)->Attributes[0].Unlock();
        manager.GetAttributes(1)->Attributes[0].Decrease();
        ASSERT_TRUE(manager.Save());
        Payload expected;
        // In order: the two selected indices, the number of weapons, then for each weapon its
        // upgrade points, its modifier count and that many pairs of step and unlocked flag. Weapon
        // 2 has no modifiers and still takes two words. Changing this order makes existing files
        // unreadable.
        expected.I(2).I(0).I(3).I(4).I(2).Mod(1, true).Mod(0, false).I(0).I(1).Mod(-1, true).I(0).I(0);
        EXPECT_EQ(folder->Read(Name()), expected.File());
        world.DestroyImmediate(manager.Owner());
    }
    // Make builds new attributes at step 0 and locked, so the values checked below can only have
    // come from the file.
    PlayerWeaponsManager& again = Make({2, 1, 0});
    EXPECT_EQ(again.GetSelectedWeaponIndex(0), 2);
    EXPECT_EQ(again.GetSelectedWeaponIndex(1), 0);
    EXPECT_EQ(again.GetAttributes(0)->MaxUpgradePoints, 4);
    EXPECT_EQ(again.GetAttributes(0)->Attributes[0].Step(), 1);
    EXPECT_EQ(again.GetAttributes(1)->Attributes[0].Step(), -1);
}

TEST_F(PlayerWeaponsTest, SurplusModifierRecordsAreSkippedAndMissingOnesKeepTheirValues) {
    // Weapon 0 was stored with three modifiers; its asset now has two.
    Payload file;
    // Selections 0 and 1, then a count of two stored weapons, although the manager has three. The
    // third keeps its 0 points.
    file.I(0).I(1).I(2);
    file.I(5).I(3).Mod(1, true).Mod(2, true).Mod(3, true);
    file.I(7).I(1).Mod(-2, true);
    folder->Write(Name(), file.File());
    PlayerWeaponsManager& manager = Make({2, 2, 2});
    EXPECT_EQ(manager.GetAttributes(0)->MaxUpgradePoints, 5);
    EXPECT_EQ(manager.GetAttributes(0)->Attributes[1].Step(), 2);
    // Shows that the surplus record was read past and not left in the stream. Otherwise weapon 1
    // would start at the leftover step and get 3 points, not 7.
    EXPECT_EQ(manager.GetAttributes(1)->MaxUpgradePoints, 7);
    EXPECT_EQ(manager.GetAttributes(1)->Attributes[0].Step(), -2);
    EXPECT_TRUE(manager.GetAttributes(1)->Attributes[0].IsUnlocked());
    EXPECT_FALSE(manager.GetAttributes(1)->Attributes[1].IsUnlocked());  // not stored: as it was
    EXPECT_EQ(manager.GetAttributes(2)->MaxUpgradePoints, 0);
}

// One bad index discards both: the file with -1 and 2 yields 0 and 1, although 2 is a valid
// weapon. An index out of range leaves the file in place, while one that ends too early also
// produces a copy with the .bad suffix.
TEST_F(PlayerWeaponsTest, SelectionsFallBackToTheFirstWeapons) {
    struct Case {
        const char* what;
        std::string bytes;  // empty: no file
        bool bad;
    } cases[] = {
        {"no file", "", false},
        {"index past the weapons", Payload().I(0).I(5).I(0).File(), false},
        {"negative index", Payload().I(-1).I(2).I(0).File(), false},
        {"cut short", Payload().I(2).File(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so no file from the case before can be loaded or counted.
        folder = std::make_unique<KorVane::Tests::TempDataFolder>();
        if (!c.bytes.empty()) folder->Write(Name(), c.bytes);
        PlayerWeaponsManager& manager = Make();
        EXPECT_EQ(manager.GetSelectedWeaponIndex(0), 0);
        EXPECT_EQ(manager.GetSelectedWeaponIndex(1), 1);
        EXPECT_EQ(folder->Exists(Name() + ".bad"), c.bad);
        ASSERT_NE(manager.GetSelectedTemplate(1), nullptr);
        // Removed at once, so that one manager at a time exists in the loop.
        world.DestroyImmediate(manager.Owner());
    }
}

TEST_F(PlayerWeaponsTest, BuiltWeaponCarriesItsUpgrades) {
    PlayerWeaponsManager& manager = Make({1, 1, 1});
    WeaponAttributes& gunB = *manager.GetAttributes(1);
    gunB.Attributes[0].Unlock();
    gunB.Attributes[0].Increase();  // Accuracy +2.5
    auto& holder = world.CreateObject("Holder");
    // The argument is the selection slot, not the weapon index. With no file, slot 1 holds weapon
    // 1, so the upgrade made above applies. Only slots 0 and 1 exist, so slot 2 gives null below.
    Weapon* weapon = manager.InstantiateSelectedWeaponAndApplyModifications(1, &holder.Node());
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->Node().Parent(), &holder.Node());
    EXPECT_FLOAT_EQ(weapon->Accuracy, 97.5f);
    EXPECT_EQ(manager.InstantiateSelectedWeaponAndApplyModifications(2, &holder.Node()), nullptr);
}

TEST_F(PlayerWeaponsTest, ArmoryButtonsShowTheSelectedTemplates) {
    PlayerWeaponsManager& manager = Make();
    manager.SelectWeapon(0, 2);
    manager.SelectWeapon(1, 0);
    std::vector<Engine::Ref<WeaponSelectButton>> buttons;
    for (int i = 0; i < 3; ++i) {
        auto& object = world.CreateObject("Button");
        object.AddComponent<Engine::Button>();
        world.CreateObject("Label").Node().SetParent(&object.Node());
        // The old text makes clearing visible: the third button must end up empty, not merely
        // untouched.
        object.Node().Child(0)->Owner().AddComponent<Engine::TextField>()->Text = "old";
        buttons.emplace_back(object.AddComponent<WeaponSelectButton>());
    }
    // Button i shows the weapon selected in slot i, so after the swap above the labels follow the
    // selection and not the order of the templates.
    manager.InitializeWeaponSelectButtons(buttons);
    auto label = [&](size_t i) { return buttons[i]->Owner().GetComponentInChildren<Engine::TextField>()->Text; };
    EXPECT_EQ(label(0), "Gun C");  // a subclass of Weapon is read too
    EXPECT_EQ(label(1), "Gun A");
    EXPECT_EQ(label(2), "");  // no in-game button of that index
    // No weapon is attached to the button, so the name came from the template alone.
    EXPECT_EQ(buttons[0]->Weapon.Get(), nullptr);
}
