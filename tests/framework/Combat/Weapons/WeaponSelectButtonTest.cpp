/*
 * Checks that weapon buttons share a single selection, and that each shows the right colour, heat
 * overlay, name and icon. The selected button is held statically, so selecting one button
 * unselects another without either knowing of the other. Most tests build bare buttons and count
 * their events; the colour and template tests assemble fuller ones.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/content/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "framework/Combat/Weapons/Weapon.h"
#include "framework/Combat/Weapons/WeaponSelectButton.h"
#include "tests/framework/Combat/Fixture/CombatFixture.h"

using namespace KorVane::Combat::Weapons;
using Engine::Color;

namespace {

class WeaponSelectButtonTest : public KorVane::Tests::CombatTest {
protected:
    // Pairs a button with the number of times each of its events was raised.
    struct Counted {
        WeaponSelectButton* button = nullptr;
        int selected = 0;
        int unselected = 0;
    };
    // The handlers keep a reference to the returned entry, so that entry must stay where it is for
    // as long as the button can raise events.
    Counted& Make(const char* name) {
        auto& object = world.CreateObject(name);
        object.AddComponent<Engine::Button>();
        Counted& c = buttons_[count_++];
        c.button = object.AddComponent<WeaponSelectButton>();
        c.button->OnSelected.Subscribe([&c](Weapon*) { ++c.selected; });
        c.button->OnUnselected.Subscribe([&c](Weapon*) { ++c.unselected; });
        return c;
    }

private:
    // A fixed array never moves its elements, unlike a growing vector, so the references held by
    // the handlers stay valid. It limits a test to four calls of Make.
    std::array<Counted, 4> buttons_;
    int count_ = 0;
};

}  // namespace

TEST_F(WeaponSelectButtonTest, OneSelectionAcrossButtonsAndReselectingRaisesNothing) {
    Counted& a = Make("A");
    Counted& b = Make("B");
    a.button->ButtonClicked();
    // Clicking the button that is already selected must be silent, so the count stays at 1 after
    // two clicks.
    a.button->ButtonClicked();
    EXPECT_EQ(a.selected, 1);
    b.button->ButtonClicked();
    EXPECT_EQ(a.unselected, 1);
    EXPECT_FALSE(a.button->IsSelected);
    EXPECT_EQ(WeaponSelectButton::SelectedButton(), b.button);
}

TEST_F(WeaponSelectButtonTest, DestroyedSelectedButtonIsNeverToldToUnselect) {
    Counted& a = Make("A");
    Counted& b = Make("B");
    a.button->Selected();
    // Destroying the owner must also clear the static selection. Otherwise the next selection
    // would reach for a button that is gone.
    world.DestroyImmediate(a.button->Owner());
    EXPECT_EQ(WeaponSelectButton::SelectedButton(), nullptr);
    // Selecting after the loss works as if nothing had been selected before.
    b.button->Selected();
    EXPECT_EQ(b.selected, 1);
    EXPECT_EQ(WeaponSelectButton::SelectedButton(), b.button);
}

// A selected button must look selected: its background takes the selected colour at once
// and gives it back when another button is selected.
TEST_F(WeaponSelectButtonTest, TheSelectedButtonWearsTheSelectedColour) {
    const Color normal{0.2f, 0.2f, 0.2f, 1};
    const Color selected{1, 0.7f, 0.1f, 1};
    const auto make = [&](const char* name) {
        auto& object = world.CreateObject(name);
        auto* image = object.AddComponent<Engine::Image>();
        auto* button = object.AddComponent<Engine::Button>();
        button->Colors.normal = normal;
        button->Colors.selected = selected;
        // With no fade the tint changes within the Selected call, so it can be checked without
        // running frames.
        button->Colors.fadeDuration = 0;
        // The weapon button is added between these two calls, after the image, the button and its
        // colours are in place, so it finds them ready when construction ends.
        world.BeginConstruction();
        auto* weaponButton = object.AddComponent<WeaponSelectButton>();
        world.EndConstruction({&object});
        return std::pair{weaponButton, image};
    };
    const auto [a, aImage] = make("A");
    const auto [b, bImage] = make("B");
    // One step lets the buttons apply their normal tint before the first comparison.
    world.Step(0.02f);
    EXPECT_EQ(aImage->Tint(), normal);
    a->Selected();
    EXPECT_EQ(aImage->Tint(), selected);
    EXPECT_EQ(bImage->Tint(), normal);
    b->Selected();
    EXPECT_EQ(aImage->Tint(), normal);
    EXPECT_EQ(bImage->Tint(), selected);
    world.Step(0.02f);  // and it stays so
    EXPECT_EQ(bImage->Tint(), selected);
}

// The overlay mixes grey (0.5, 0.5, 0.5, 1) with the hot colour by the fill. At 0.5, red is
// halfway from 0.5 to 1, so 0.75, and alpha is halfway from 1 to 0.5, also 0.75. Overheating skips
// the mix, so even a fill of 0.2 gives the full hot colour.
TEST_F(WeaponSelectButtonTest, HeatOverlayBlendsFromGreyToTheHotColour) {
    const Color hot{1, 0, 0, 0.5f};
    struct Case {
        float fill;
        bool overheated;
        Color expected;
    } cases[] = {
        {0, false, {0.5f, 0.5f, 0.5f, 1}},
        {0.5f, false, {0.75f, 0.25f, 0.25f, 0.75f}},
        {1, false, hot},
        {1.4f, false, hot},  // clamped
        {0.2f, true, hot},   // overheated shows hot at once
    };
    for (const Case& c : cases) {
        const Color got = WeaponSelectButton::OverlayColor(c.fill, c.overheated, hot);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.fill;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.fill;
        EXPECT_NEAR(got.a, c.expected.a, 1e-5f) << c.fill;
    }
}

// The armory's buttons show templates: the name and icon of the weapon kind found below the root.
TEST_F(WeaponSelectButtonTest, ShowsTheWeaponATemplateBuilds) {
    // The weapon sits on a child and is a Handgun, so the lookup has to search below the root and
    // accept a derived weapon type.
    AddTemplate("Pod", {{"name", "Pod"},
                        {"children", {{{"name", "Mount"},
                                       {"components", {{{"type", "Handgun"}, {"Name", "Pods"}, {"Icon", "StarIcon"}}}}}}}});
    // A template without any weapon, for the empty case.
    AddTemplate("Crate", {{"name", "Crate"}, {"components", nlohmann::json::array()}});
    auto& object = world.CreateObject("Slot");
    object.AddComponent<Engine::Button>();
    auto* icon = world.CreateObject("Icon", &object.Node()).AddComponent<Engine::Image>();
    // The label is never assigned to the button, unlike the icon; the button has to find it among
    // its children, so it is created first.
    auto* label = world.CreateObject("Label", &object.Node()).AddComponent<Engine::TextField>();
    world.BeginConstruction();
    auto* button = object.AddComponent<WeaponSelectButton>();
    button->Icon = icon;
    world.EndConstruction({&object});

    button->SetWeaponTemplate(Engine::Templates::Find("Pod"));
    EXPECT_EQ(label->Text, "Pods");
    ASSERT_NE(icon->GetSprite(), nullptr);
    EXPECT_TRUE(icon->Enabled());
    // Moving from a weapon to a template without one must wipe what the previous one left: the
    // text is emptied and the image is switched off.
    button->SetWeaponTemplate(Engine::Templates::Find("Crate"));
    EXPECT_EQ(label->Text, "");
    EXPECT_FALSE(icon->Enabled());  // no plain square in place of a missing icon
}
