/*
 * Checks the staggered slide of a row of weapon buttons by comparing the returned total time with
 * positions sampled between frames. Each button starts a fixed interval after the one before it,
 * and can be clicked only once it has arrived.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRect.h"
#include "framework/Combat/Weapons/WeaponSelectButton.h"
#include "framework/Combat/Weapons/WeaponSelectButtonExtensions.h"
#include "tests/framework/Combat/Fixture/CombatFixture.h"

using namespace KorVane::Combat::Weapons;

namespace {

constexpr float SHOWN_Y = 50;
// The 80 must match the height given to the buttons in SetUp, or the expected hidden position is
// wrong.
constexpr float HIDDEN_Y = -WeaponSelectButton::HIDDEN_MARGIN - 80;  // below its anchor by its height

class WeaponSelectButtonExtensionsTest : public KorVane::Tests::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        for (const char* name : {"Left", "Right"}) {
            auto& object = world.CreateObject(name);
            auto* rect = object.AddComponent<Engine::LayoutRect>();
            rect->SetSizeDelta({100, 80});
            // Places the button at its shown position before WeaponSelectButton is added; this is
            // where a later show has to bring it back.
            rect->SetAnchoredPosition({0, SHOWN_Y});
            object.AddComponent<Engine::Button>();
            buttons.emplace_back(object.AddComponent<WeaponSelectButton>());
        }
    }
    float Y(size_t i) const { return buttons[i]->Owner().GetComponent<Engine::LayoutRect>()->AnchoredPosition().y; }
    bool Interactable(size_t i) const { return buttons[i]->Owner().GetComponent<Engine::Button>()->Interactable(); }

    std::vector<Engine::Ref<WeaponSelectButton>> buttons;
};

}  // namespace

TEST_F(WeaponSelectButtonExtensionsTest, ButtonsSlideInAndOutOneAfterAnother) {
    // With no buttons there is nothing to wait for, so the total is 0 and not the duration.
    EXPECT_FLOAT_EQ(WeaponSelectButtonExtensions::ShowButtons({}, 1), 0);
    // The total runs until the last button arrives: one default interval of 0.15 s plus the 1 s
    // slide.
    EXPECT_FLOAT_EQ(WeaponSelectButtonExtensions::ShowButtons(buttons, 1), 1.15f);
    // Both start from the hidden position, however they stood.
    EXPECT_FLOAT_EQ(Y(0), HIDDEN_Y);
    EXPECT_FLOAT_EQ(Y(1), HIDDEN_Y);
    Frames(5, 0.02f);  // 0.1 s: only the first has started
    EXPECT_GT(Y(0), HIDDEN_Y);
    EXPECT_FLOAT_EQ(Y(1), HIDDEN_Y);
    EXPECT_FALSE(Interactable(0));
    Frames(55, 0.02f);  // 1.2 s: both are in
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(Y(i), SHOWN_Y);
        EXPECT_TRUE(Interactable(i));
    }

    // Here a start delay is added: 0.2 + 0.15 + 0.5 = 0.85 s.
    EXPECT_FLOAT_EQ(WeaponSelectButtonExtensions::HideButtons(buttons, 0.5f, 0.2f), 0.85f);
    Frames(15, 0.02f);  // 0.3 s: the first is on its way, the second starts at 0.35 s
    EXPECT_LT(Y(0), SHOWN_Y);
    EXPECT_GT(Y(0), HIDDEN_Y);
    EXPECT_FLOAT_EQ(Y(1), SHOWN_Y);
    // Brings the time to 0.9 s, just past that total.
    Frames(30, 0.02f);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(Y(i), HIDDEN_Y);
        EXPECT_FALSE(Interactable(i));
    }
    // The fourth argument replaces the default interval: 0 + 0.25 + 0.5 = 0.75 s.
    EXPECT_FLOAT_EQ(WeaponSelectButtonExtensions::HideButtons(buttons, 0.5f, 0, 0.25f), 0.75f);
}
