/*
 * Checks the health bars: how the shown value follows the real one, and when the bar appears,
 * fades and hides. The fixture hangs a world-space bar under an object with a health, and the
 * tests change that health and step frames. Sprite width stands for the shown fraction and tint
 * alpha for the fade, so the results are read from the sprites as well as from the view.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Combat/Health/HealthViewScreenSpaceCanvas.h"
#include "framework/Combat/Health/HealthViewWorldSpace.h"

using namespace KorVane::Combat::Health;

namespace {

// A health with a world-space bar below it: fill, previous-value and background sprites.
class HealthViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::SceneObject& target = world.CreateObject("Target");
        health = target.AddComponent<Health>();
        Engine::SceneObject& bar = world.CreateObject("Bar", &target.Node());
        fill = world.CreateObject("Fill", &bar.Node()).AddComponent<Engine::SpriteRenderer>();
        previous = world.CreateObject("Previous", &bar.Node()).AddComponent<Engine::SpriteRenderer>();
        // The view is not handed a health; it follows the one on the object above the bar.
        view = bar.AddComponent<HealthViewWorldSpace>();
        view->FillImage = fill;
        view->PreviousStateImage = previous;
        view->AlignWithCamera = AlignWithCameraMode::None;
    }
    void TearDown() override { Engine::World::Reset(); }
    void Seconds(float seconds, float dt = 0.05f) {
        // The small margin absorbs rounding in the summed float, so 0.1 s at 0.05 s a step gives
        // two steps and not sometimes three.
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.Step(dt);
    }
    bool Shown() const { return view->Owner().ActiveSelf(); }

    // Bound before SetUp resets the world, so it relies on Reset keeping the same World object.
    Engine::World& world = Engine::World::Current();
    Health* health = nullptr;
    HealthViewWorldSpace* view = nullptr;
    Engine::SpriteRenderer* fill = nullptr;
    Engine::SpriteRenderer* previous = nullptr;
};

}  // namespace

// With the defaults the shown value closes 1/s of the gap; a fast bar lands on the value.
TEST_F(HealthViewTest, TheShownValueGlidesAtChangeSpeedOverMaximumAndLands) {
    world.Step(0.1f);
    EXPECT_FALSE(Shown()) << "an idle auto-hiding bar starts hidden";
    health->ApplyDamage(50, nullptr);
    EXPECT_TRUE(Shown());
    // The gap of 50 shrinks by a tenth to 95, then the gap of 45 by a tenth to 90.5.
    world.Step(0.1f);
    EXPECT_NEAR(view->CurrentValue(), 95, 1e-3f);
    world.Step(0.1f);
    EXPECT_NEAR(view->CurrentValue(), 90.5f, 1e-3f);
    EXPECT_NEAR(fill->Size.x, 0.905f, 1e-4f);
    EXPECT_TRUE(view->Animating());

    view->ChangeSpeed = 1000;  // one 0.1 s step covers the whole gap
    // 1000 / 100 x 0.1 s = 1, the whole gap.
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(view->CurrentValue(), 50);
    EXPECT_FLOAT_EQ(fill->Size.x, 0.5f);
}

TEST_F(HealthViewTest, OpaqueWhileGlidingThenAboutOneAndAHalfSecondsMoreThenFadesAndHides) {
    // 2000 / 100 x 0.05 s = 1, so a single step lands on the new value and the rest of the test
    // measures just the waiting and fading.
    view->ChangeSpeed = 2000;
    world.Step(0.05f);
    health->ApplyDamage(30, nullptr);
    Seconds(0.1f);  // landed
    EXPECT_FALSE(view->Animating());
    // The checks fall at 1.5 s after the hit, still opaque, at 2.3 s, halfway through the fade,
    // and at 3.2 s, hidden.
    Seconds(1.4f);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(fill->Tint.a, 1);
    Seconds(0.8f);
    EXPECT_GT(fill->Tint.a, 0.1f);
    EXPECT_LT(fill->Tint.a, 0.9f);
    EXPECT_FLOAT_EQ(previous->Tint.a, fill->Tint.a);
    Seconds(0.9f);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(previous->Size.x, 0.7f) << "the previous-value marker takes the fill on hide";

    health->AddHealth(10);
    EXPECT_TRUE(Shown()) << "healing shows the bar like damage";
    EXPECT_FLOAT_EQ(view->Alpha(), HealthView::STARTING_ALPHA);
}

TEST_F(HealthViewTest, AKillHidesAtOnceUnlessAutoHideIsOff) {
    for (const bool autoHide : {true, false}) {
        SetUp();
        view->AutoHide = autoHide;
        world.Step(0.05f);
        // A light hit first, so that the bar is showing when the kill comes and there is something
        // to hide.
        health->ApplyDamage(10, nullptr);
        world.Step(0.05f);
        health->ApplyDamage(1000, nullptr);
        world.Step(0.05f);
        EXPECT_EQ(Shown(), !autoHide) << "auto hide " << autoHide;
        Seconds(5);
        EXPECT_EQ(Shown(), !autoHide) << "auto hide " << autoHide;
        if (!autoHide) {
            EXPECT_FLOAT_EQ(fill->Tint.a, 1);
        }
    }
}

TEST_F(HealthViewTest, AZeroMaximumShowsAnEmptyBarWithoutDividing) {
    health->MaxHealth = 0;
    view->AutoHide = false;
    world.Step(0.05f);
    health->ApplyDamage(5, nullptr);
    world.Step(0.05f);
    // The shown value still follows the health; it is the fraction that must come out as 0 and not
    // as a division by the zero maximum.
    EXPECT_FLOAT_EQ(view->CurrentValue(), health->CurrentHealth());
    EXPECT_FLOAT_EQ(fill->Size.x, 0);
}

TEST(HealthViewScreenSpace, WithoutAHealthStaysIdle) {
    Engine::World::Reset();
    Engine::SceneObject& bar = Engine::World::Current().CreateObject("Bar");
    auto* view = bar.AddComponent<HealthViewScreenSpaceCanvas>();
    for (int i = 0; i < 3; ++i) Engine::World::Current().Step(0.05f);
    // Neither the bar nor anything above it has a health, so Show has nothing to read and the
    // fraction must stay 0.
    view->Show(1);
    Engine::World::Current().Step(0.05f);
    EXPECT_FLOAT_EQ(view->Fraction(), 0);
    Engine::World::Current().Reset();
}
