/*
 * Checks how EnemiesCounter shows a number: the text itself, the colours of back, icon and number,
 * and whether its object stays active at zero. Make builds a new badge in the shared world and
 * leaves the number and icon in the fixture's fields, and each test then passes a row of values to
 * SetNumber and reads the parts back. The zero look must not be final: the starting colours have
 * to come back with the next number above zero.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "game/Gameplay/UI/EnemiesCounter.h"

namespace Brakmor::Tests {
namespace {

// The three colours differ from each other, so a check shows which part a colour was taken from.
const Engine::Color BACK{0.1f, 0.2f, 0.1f, 0.6f};
const Engine::Color ICON{1, 0.7f, 0.6f, 1};
const Engine::Color TEXT{0.9f, 0.9f, 1, 1};

class EnemiesCounterTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::World::Reset(); }
    void TearDown() override { Engine::World::Reset(); }

    // A badge: the back image on the object, the number text (and the icon) below it.
    EnemiesCounter& Make(bool hideIfZero, bool withIcon) {
        Engine::SceneObject& object = world.CreateObject("Counter");
        object.AddComponent<Engine::Image>()->SetColor(BACK);
        text = world.CreateObject("Number", &object.Node()).AddComponent<Engine::TextField>();
        text->SetColor(TEXT);
        // The counter is added between BeginConstruction and EndConstruction, so HideIfZero and
        // Icon are set before construction of the object is closed.
        world.BeginConstruction();
        auto* counter = object.AddComponent<EnemiesCounter>();
        counter->HideIfZero = hideIfZero;
        if (withIcon) {
            icon = world.CreateObject("Icon", &object.Node()).AddComponent<Engine::Image>();
            icon->SetColor(ICON);
            counter->Icon = icon;
        }
        world.EndConstruction({&object});
        return *counter;
    }

    Engine::World& world = Engine::World::Current();
    Engine::TextField* text = nullptr;
    Engine::Image* icon = nullptr;
};

TEST_F(EnemiesCounterTest, ANumberShowsInTheIconsColourAndZeroHidesOrTurnsGrey) {
    struct Case {
        bool hideIfZero;
        bool visibleAtZero;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.hideIfZero ? "hides at zero" : "greys at zero");
        EnemiesCounter& counter = Make(c.hideIfZero, true);
        const Engine::Image& back = *counter.Owner().GetComponent<Engine::Image>();
        counter.SetNumber(3);
        EXPECT_EQ(text->Text, "3");
        EXPECT_TRUE(counter.Owner().ActiveSelf());
        // The number began in TEXT and has now taken the icon's colour.
        EXPECT_EQ(text->GetColor(), ICON);
        counter.SetNumber(0);
        EXPECT_EQ(text->Text, "0");
        EXPECT_EQ(counter.Owner().ActiveSelf(), c.visibleAtZero);
        EXPECT_EQ(back.GetColor(), counter.BackColorComplete);
        EXPECT_EQ(icon->GetColor(), counter.ForeColorComplete);
        EXPECT_EQ(text->GetColor(), counter.ForeColorComplete);
        counter.SetNumber(2);  // back from the done look
        EXPECT_TRUE(counter.Owner().ActiveSelf());
        EXPECT_EQ(back.GetColor(), BACK);
        EXPECT_EQ(icon->GetColor(), ICON);
        EXPECT_EQ(text->GetColor(), ICON);
        // Both cases share one world, which is reset only around the whole test, so the first
        // badge is removed here before Make builds the next.
        world.DestroyImmediate(counter.Owner());
    }
}

// Without an icon there is no icon colour to take: the number keeps its own instead of
// turning transparent.
TEST_F(EnemiesCounterTest, WithoutAnIconTheNumberKeepsItsOwnColour) {
    EnemiesCounter& counter = Make(false, false);
    counter.SetNumber(5);
    EXPECT_EQ(text->GetColor(), TEXT);
    counter.SetNumber(0);
    EXPECT_EQ(text->GetColor(), counter.ForeColorComplete);
    counter.SetNumber(1);
    EXPECT_EQ(text->GetColor(), TEXT);
}

}  // namespace
}  // namespace Brakmor::Tests
