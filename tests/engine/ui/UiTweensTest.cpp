/*
 * Runs tweens on several UI components at once and compares them halfway through. The time scale
 * is halved before stepping, so tweens on scaled time and the one on unscaled time end up at
 * different points. Run steps the world in slices of 0.05 s.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/TextField.h"

using namespace Engine;

class UiTweensTest : public ::testing::Test {
protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }
    void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest count, so a quotient just under 10
        // still gives 10 steps.
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) World::Current().Step(0.05f);
    }
};

TEST_F(UiTweensTest, FadesMovesAndFillsUiComponents) {
    SceneObject& window = World::Current().CreateObject("Window");
    auto* rect = window.AddComponent<LayoutRect>();
    auto* group = window.AddComponent<CanvasGroup>();
    SceneObject& icon = World::Current().CreateObject("Icon", &window.Node());
    icon.AddComponent<LayoutRect>();
    auto* image = icon.AddComponent<Image>();
    SceneObject& label = World::Current().CreateObject("Label", &window.Node());
    label.AddComponent<LayoutRect>();
    auto* text = label.AddComponent<TextField>();

    group->Alpha = 0;
    UiTweens::Fade(*group, 1, 0.5f)->SetEase(Ease::OutCirc).SetUnscaledTime();
    UiTweens::AnchorPos(*rect, {100, 50}, 0.5f)->SetEase(Ease::Linear);
    UiTweens::Fade(*text, 0.25f, 0.5f)->SetEase(Ease::Linear);
    UiTweens::FillAmount(*image, 0, 0.5f)->SetEase(Ease::Linear);
    UiTweens::ColorTo(*image, Color(1, 0, 0, 1), 0.5f)->SetEase(Ease::Linear);
    // Ten steps make 0.5 s of real time but only 0.25 s of scaled time, so each scaled tween
    // stands at half of its 0.5 s.
    Time::SetTimeScale(0.5f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(group->Alpha, 1.0f);  // unscaled: done
    EXPECT_NEAR(rect->AnchoredPosition().x, 50.0f, 1e-3f);
    // Halfway from 1 to 0.25.
    EXPECT_NEAR(text->GetColor().a, 0.625f, 1e-4f);
    EXPECT_NEAR(image->FillAmount, 0.5f, 1e-4f);
    EXPECT_NEAR(image->GetColor().g, 0.5f, 1e-4f);
    // Killing by the component stops only its tweens.
    EXPECT_EQ(Tweens::Kill(image, true), 2);
    // Killing with true finishes the tweens first, so the fill jumps from 0.5 to its end value.
    // The count of 2 covers the fill and the colour.
    EXPECT_FLOAT_EQ(image->FillAmount, 0.0f);
    EXPECT_TRUE(Tweens::IsTweening(text));
}
